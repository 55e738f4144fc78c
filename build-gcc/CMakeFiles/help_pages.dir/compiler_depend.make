# Empty custom commands generated dependencies file for help_pages.
# This may be replaced when dependencies are built.
