# Empty dependencies file for sim_pc.
# This may be replaced when dependencies are built.
