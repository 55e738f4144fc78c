# Empty dependencies file for pack_pages.
# This may be replaced when dependencies are built.
