# Empty custom commands generated dependencies file for dos_probes.
# This may be replaced when dependencies are built.
