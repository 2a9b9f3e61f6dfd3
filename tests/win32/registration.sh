#!/usr/bin/env bash
# Registering Torvik.dll with regsvr32, for the machine and for the user: what is written, and
# that unregistering removes exactly that, leaving what others put beside it.
#   registration.sh WINE_SH ARCH PREFIX DLL
# Ends with the class registered for the machine, as the other tests of the prefix need it.
set -euo pipefail

wine=("$1" "$2" "$3" run)
dll='Z:'${4//\//\\}
class='{6D04E14E-F003-4B65-AD0B-F894D012711D}'
failures=0

fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# The data of a value ("" for the default value), or nothing when the key or value is missing
# (reg shows a missing default value as "(value not set)").
value_of() {
  local key=$1 name=$2 selector=(/ve)
  [ -n "$name" ] && selector=(/v "$name")
  "${wine[@]}" reg query "$key" "${selector[@]}" 2>/dev/null | tr -d '\r' |
    sed -n 's/^    .*    REG_SZ    \(.*\)$/\1/p' | grep -vx '(value not set)' || true
}

key_exists() { "${wine[@]}" reg query "$1" >/dev/null 2>&1; }

# key|value name|data, below the classes root.
expected=(
  "Torvik.OVDoors||Torvik.OVDoors"
  "Torvik.OVDoors\\CLSID||$class"
  "Torvik.OVDoors\\CurVer||Torvik.OVDoors.1"
  "Torvik.OVDoors.1||Torvik.OVDoors"
  "Torvik.OVDoors.1\\CLSID||$class"
  "CLSID\\$class||Torvik.OVDoors"
  "CLSID\\$class\\ProgID||Torvik.OVDoors.1"
  "CLSID\\$class\\VersionIndependentProgID||Torvik.OVDoors"
  "CLSID\\$class\\InprocServer32||$dll"
  "CLSID\\$class\\InprocServer32|ThreadingModel|Apartment"
)

check_written() {
  local root=$1 entry key name data actual
  for entry in "${expected[@]}"; do
    IFS='|' read -r key name data <<<"$entry"
    actual=$(value_of "$root\\$key" "$name")
    [ "$actual" = "$data" ] || fail "$root\\$key [${name:-default}] is '$actual', expected '$data'"
  done
}

check_removed() {
  local root=$1 entry key name data
  for entry in "${expected[@]}"; do
    IFS='|' read -r key name data <<<"$entry"
    [ -z "$(value_of "$root\\$key" "$name")" ] || fail "$root\\$key [${name:-default}] is left after unregistering"
  done
  key_exists "$root\\CLSID\\$class" && fail "$root\\CLSID\\$class is left after unregistering"
  key_exists "$root\\Torvik.OVDoors.1" && fail "$root\\Torvik.OVDoors.1 is left after unregistering"
  key_exists "$root\\CLSID" || fail "unregistering removed $root\\CLSID itself"
}

# scope_test ROOT REGSVR32_OPTIONS...
scope_test() {
  local root=$1
  shift
  "${wine[@]}" regsvr32 /s "$@" "$dll" || fail "regsvr32 $* failed with status $?"
  check_written "$root"
  # Something another program wrote into one of the class's keys stays, and so does that key.
  "${wine[@]}" reg add "$root\\Torvik.OVDoors\\Shell" /ve /d kept /f >/dev/null
  "${wine[@]}" regsvr32 /s /u "$@" "$dll" || fail "regsvr32 /u $* failed with status $?"
  check_removed "$root"
  [ "$(value_of "$root\\Torvik.OVDoors\\Shell" "")" = kept ] || fail "unregistering removed a value it did not write"
  "${wine[@]}" reg delete "$root\\Torvik.OVDoors" /f >/dev/null
  # Unregistering what is not registered succeeds and changes nothing.
  "${wine[@]}" regsvr32 /s /u "$@" "$dll" || fail "regsvr32 /u $* of an unregistered library failed"
}

scope_test 'HKLM\Software\Classes'
scope_test 'HKCU\Software\Classes' /n /i:user
# Anything but "user" after /i is refused.
if "${wine[@]}" regsvr32 /s /n /i:everyone "$dll"; then fail "regsvr32 /n /i:everyone succeeded"; fi
key_exists "HKCU\\Software\\Classes\\CLSID\\$class" && fail "a refused registration wrote the class"

"${wine[@]}" regsvr32 /s "$dll" || fail "registering again failed"
[ "$failures" -eq 0 ] && echo "registration: all checks passed"
exit $((failures != 0))
