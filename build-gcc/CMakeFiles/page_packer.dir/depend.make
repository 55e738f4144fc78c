# Empty dependencies file for page_packer.
# This may be replaced when dependencies are built.
