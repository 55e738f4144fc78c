# Empty custom commands generated dependencies file for web.
# This may be replaced when dependencies are built.
