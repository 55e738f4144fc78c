# Empty compiler generated dependencies file for near_calls_rewriter.
# This may be replaced when dependencies are built.
