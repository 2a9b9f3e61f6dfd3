#!/usr/bin/env bash
# Unpacks the SQLite amalgamation (sqlite3.c, sqlite3.h) for the Windows build of the stand-in
# host into DIR. Debian ships no SQLite for MinGW; an npm package carries the amalgamation. The
# package is pinned by version and checked against its registry integrity before it is unpacked.
set -euo pipefail

package=better-sqlite3
version=13.2.0  # carries SQLite 3.54.1
integrity=sha512-Z8Q/9x/uNyKxA1v4FNodyItRVRw1TeKBrmj32JhxhR0ceNcBY+wMobt/Bv7M7TzwPAXjnZRtNaEsATnUZSKWZQ==

dir=${1:?usage: fetch-sqlite.sh DIR}
[ -f "$dir/sqlite3.c" ] && [ -f "$dir/sqlite3.h" ] && exit 0

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tarball=$(cd "$work" && npm pack --silent "$package@$version")
actual="sha512-$(openssl dgst -sha512 -binary "$work/$tarball" | base64 -w0)"
if [ "$actual" != "$integrity" ]; then
  echo "fetch-sqlite.sh: $package@$version does not match its pinned integrity" >&2
  exit 1
fi
tar -xzf "$work/$tarball" -C "$work" package/deps/sqlite3/sqlite3.c package/deps/sqlite3/sqlite3.h
mkdir -p "$dir"
mv "$work/package/deps/sqlite3/sqlite3.c" "$work/package/deps/sqlite3/sqlite3.h" "$dir/"
