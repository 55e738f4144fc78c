# Empty compiler generated dependencies file for near_calls.
# This may be replaced when dependencies are built.
