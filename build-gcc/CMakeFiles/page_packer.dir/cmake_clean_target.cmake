file(REMOVE_RECURSE
  "libpage_packer.a"
)
