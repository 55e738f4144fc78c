# bash completion for keyrun and keymacro: their options, folders after
# -C/--drive, files elsewhere (the script, the macro file, the screen file).
_keyrun() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}
  case $prev in
    -C|--drive) COMPREPLY=($(compgen -d -- "$cur")); return ;;
    --timeout) COMPREPLY=($(compgen -W "90s 2m 10m 1h" -- "$cur")); return ;;
  esac
  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W "-C --drive --timeout --screen --show --help --version --" -- "$cur"))
  else
    COMPREPLY=($(compgen -f -- "$cur"))
  fi
}
_keymacro() {
  local cur=${COMP_WORDS[COMP_CWORD]}
  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W "--help --version --" -- "$cur"))
  else
    COMPREPLY=($(compgen -f -- "$cur"))
  fi
}
complete -F _keyrun keyrun
complete -F _keymacro keymacro
