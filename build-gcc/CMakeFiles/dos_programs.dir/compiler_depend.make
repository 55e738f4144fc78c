# Empty custom commands generated dependencies file for dos_programs.
# This may be replaced when dependencies are built.
