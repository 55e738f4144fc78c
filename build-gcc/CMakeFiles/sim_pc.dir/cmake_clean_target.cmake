file(REMOVE_RECURSE
  "libsim_pc.a"
)
