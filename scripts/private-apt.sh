# Sourced by scripts/cross and scripts/phone: an apt of their own inside a build folder, so that
# nothing they download is ever installed into the system.
#
#   private_apt DIR TYPE [LINE...]
#
# makes DIR's lists, cache and an empty package status, DIR/sources.list(.d) with the system's
# Debian archive sources read as TYPE lines ("deb" for packages, "deb-src" for source packages),
# and DIR/apt.conf pointing apt at all of it, with each LINE (apt.conf settings) first.
# Use it as `apt-get -c DIR/apt.conf ...`.
private_apt() {
  local apt=$1 type=$2
  shift 2
  mkdir -p "$apt"/lists/partial "$apt"/archives/partial "$apt"/sources.list.d
  : >"$apt"/status
  local file
  for file in $(grep -l 'debian-archive-keyring' /etc/apt/sources.list.d/*.sources 2>/dev/null); do
    sed "s/^Types:.*/Types: $type/" "$file" >"$apt"/sources.list.d/"$(basename "$file")"
  done
  if [ -f /etc/apt/sources.list ]; then
    sed -n "s/^deb /$type /p" /etc/apt/sources.list >"$apt"/sources.list
  else
    : >"$apt"/sources.list
  fi
  {
    printf '%s\n' "$@"
    cat <<CONF
Dir::State "$apt";
Dir::State::Lists "$apt/lists";
Dir::State::status "$apt/status";
Dir::Cache "$apt";
Dir::Cache::archives "$apt/archives";
Dir::Etc::SourceList "$apt/sources.list";
Dir::Etc::SourceParts "$apt/sources.list.d";
Debug::NoLocking "true";
CONF
  } >"$apt"/apt.conf
}
