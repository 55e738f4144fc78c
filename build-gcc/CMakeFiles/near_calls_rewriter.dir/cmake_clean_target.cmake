file(REMOVE_RECURSE
  "libnear_calls_rewriter.a"
)
