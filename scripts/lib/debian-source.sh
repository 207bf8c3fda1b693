# Sourced by the scripts that build a library for Windows from Debian's own source package.
#   fetch_debian_source <who> <work> <package>=<version> <name>
# Fetches the source package through the machine's usual archive and unpacks it (Debian's
# patches applied) into <work>/src/<name>; <who> prefixes the messages. A private apt
# configuration in <work>/apt gets a deb-src line for every deb line of the machine's own apt
# sources (same archive, same suites), and is removed afterwards; the machine's apt configuration
# is never changed.
fetch_debian_source() {
  local who="$1" WORK="$2" package_version="$3" name="$4"
  local codename f
  mkdir -p "$WORK/apt/sources.list.d" "$WORK/apt/lists/partial" "$WORK/apt/cache/archives/partial" \
    "$WORK/src"

  codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
  # Only entries for this release's suites are kept: other repositories rarely publish sources.
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    # deb822 stanzas: each one with "deb" among its Types is copied with Types: deb-src.
    awk -v c="$codename" '
      function flush() {
        if (isdeb && (c == "" || suites ~ ("(^| )" c "(-[a-z]+)?( |$)"))) printf "%s\n", stanza
        stanza = ""; isdeb = 0; suites = ""
      }
      /^[[:space:]]*$/ { flush(); next }
      /^[[:space:]]*#/ { next }
      /^Types:/ { for (i = 2; i <= NF; i++) if ($i == "deb") isdeb = 1; stanza = stanza "Types: deb-src\n"; next }
      /^Suites:/ { suites = $0; sub(/^Suites:/, "", suites); suites = suites " " }
      { stanza = stanza $0 "\n" }
      END { flush() }' "$f"
  done > "$WORK/apt/sources.list.d/derived.sources"
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    # one-line entries: "deb [options] URI suite components" becomes "deb-src ...".
    awk -v c="$codename" '$1 == "deb" {
        for (i = 2; i <= NF; i++) if (c == "" || $i ~ ("^" c "(-[a-z]+)?$")) { $1 = "deb-src"; print; next } }' "$f"
  done > "$WORK/apt/sources.list.d/derived.list"
  echo "$who: private deb-src entries:" >&2
  cat "$WORK/apt/sources.list.d/derived.sources" "$WORK/apt/sources.list.d/derived.list" | grep -v '^Signed-By' | sed 's/^/  /' >&2
  local -a APT_OPTS=(
    -o "Dir::Etc::SourceList=/dev/null"
    -o "Dir::Etc::SourceParts=$WORK/apt/sources.list.d"
    -o "Dir::State::Lists=$WORK/apt/lists"
    -o "Dir::Cache=$WORK/apt/cache"
    -o "APT::Sandbox::User=$(id -un)"
    -o "Debug::NoLocking=1"
  )
  apt-get "${APT_OPTS[@]}" update -q >&2
  (cd "$WORK/src" && apt-get "${APT_OPTS[@]}" source --download-only "$package_version" >&2)
  (cd "$WORK/src" && dpkg-source --no-check -x "${package_version%%=*}"_*.dsc "$name" >&2)
  rm -rf "$WORK/apt"
}
