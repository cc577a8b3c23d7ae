# Sourced by the scripts that build a library from a Debian source package. The source
# archive is reached through an apt configuration of our own, made from the machine's own
# apt sources (their binary entries as source entries), so the download follows whatever
# mirror or proxy the machine uses, no archive is named here, and the machine's apt sources
# stay as they are.

# The machine's active apt sources, one-line and deb822 alike, with every binary entry made a
# source entry, into the folder $1.
write_source_entries() {
  local parts=$1 list_file parts_dir file
  mkdir -p "$parts"
  eval "$(apt-config shell list_file Dir::Etc::SourceList/f parts_dir Dir::Etc::SourceParts/d)"
  for file in "$list_file" "$parts_dir"*.list; do
    [[ -f $file ]] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]\+/deb-src /p' "$file" >>"$parts/machine.list"
  done
  for file in "$parts_dir"*.sources; do
    [[ -f $file ]] || continue
    sed 's/^Types:.*/Types: deb-src/' "$file" >"$parts/$(basename "$file")"
  done
}

# Downloads and unpacks the original source archive of package $1 at version $2 into the
# folder $3/source, using $3 for apt's own state; $3 is made anew.
unpack_source_package() {
  local package=$1 version=$2 work=$3
  rm -rf "$work" && mkdir -p "$work"/{apt/lists/partial,apt/cache/archives/partial,source}
  write_source_entries "$work/apt/sources.list.d"
  local apt_options=(
    -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$work/apt/sources.list.d"
    -o Dir::State::Lists="$work/apt/lists" -o Dir::Cache="$work/apt/cache"
    -o Debug::NoLocking=1 -o APT::Sandbox::User=root
  )
  apt-get "${apt_options[@]}" update -qq
  (cd "$work/source" && apt-get "${apt_options[@]}" source --download-only -qq "$package=$version")
  tar -xf "$work/source/${package}_${version%-*}".orig.tar.* -C "$work/source"
}
