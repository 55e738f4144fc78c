# Empty custom commands generated dependencies file for dist.
# This may be replaced when dependencies are built.
