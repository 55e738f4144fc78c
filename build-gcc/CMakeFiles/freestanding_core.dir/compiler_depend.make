# Empty custom commands generated dependencies file for freestanding_core.
# This may be replaced when dependencies are built.
