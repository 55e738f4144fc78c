# Empty compiler generated dependencies file for keymacro.
# This may be replaced when dependencies are built.
