#!/usr/bin/env bash
# A Windows Installer package under Wine, in a prefix of its own: a silent install for the
# machine (ALLUSERS=1) and one for the user; after each the class is creatable by its ProgID
# (for the machine; Wine's COM does not look at the user's classes) with the help file beside
# the library, the host's add-in registration and the settings written, and a silent uninstall
# leaves nothing of ours behind. HOST_ADDIN_VALUE is the registration's value name, empty for the
# key's default value.
#   install.sh WINE_SH ARCH PREFIX PACKAGE HOST_ADDIN_KEY HOST_ADDIN_VALUE SUPPORT_ADDRESS
set -euo pipefail

wine_sh=$1 arch=$2 prefix=$3 package=$4 host_key=$5 host_value=$6 support=$7
wine=("$wine_sh" "$arch" "$prefix" run)
class='{6D04E14E-F003-4B65-AD0B-F894D012711D}'
folder='Quenrow for DOORS'
failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

"$wine_sh" "$arch" "$prefix" make
windows_path() { echo "Z:${1//\//\\}"; }
msi=$(windows_path "$(cd "$(dirname "$package")" && pwd)/$(basename "$package")")
script=$(mktemp --suffix=.js)
trap 'rm -f "$script"; "$wine_sh" "$arch" "$prefix" stop' EXIT
cat >"$script" <<'JS'
var addin = new ActiveXObject("Torvik.OVDoors");
addin.OV_ShowHelp("", "");
WScript.Echo("created Torvik.OVDoors");
JS

data_of() {  # the data of a string value, or nothing
  local key=$1 name=$2 selector=(/ve)
  [ -n "$name" ] && selector=(/v "$name")
  "${wine[@]}" reg query "$key" "${selector[@]}" 2>/dev/null | tr -d '\r' |
    sed -n 's/^    .*    REG_SZ    \(.*\)$/\1/p' | grep -vx '(value not set)' || true
}
key_exists() { "${wine[@]}" reg query "$1" >/dev/null 2>&1; }

# HKCR's values land below HKLM\Software\Classes under Wine for both scopes; Windows puts a
# user's below HKCU\Software\Classes.
check_scope() {
  local scope=$1 root=$2 install_root=$3 library
  "${wine[@]}" msiexec /i "$msi" /qn $scope || fail "msiexec /i $scope failed"
  library=$(data_of "HKLM\\Software\\Classes\\CLSID\\$class\\InprocServer32" "")
  [[ "$library" == *"\\$folder\\Torvik.dll" ]] || fail "InprocServer32 is '$library' ($scope)"
  [ -f "$install_root/$folder/Torvik.dll" ] || fail "no Torvik.dll in $install_root/$folder"
  [ -f "$install_root/$folder/OVDOORS.chm" ] || fail "no OVDOORS.chm beside the library ($scope)"
  [ "$(data_of "$root\\Software\\Brackwater\\Quenrow" SupportAddress)" = "$support" ] ||
    fail "SupportAddress under $root is '$(data_of "$root\\Software\\Brackwater\\Quenrow" SupportAddress)'"
  [ "$(data_of "$root\\$host_key" "$host_value")" = "Torvik.OVDoors" ] ||
    fail "$root\\$host_key, value '$host_value', does not name the ProgID"
  if [ "$4" = creatable ]; then
    "${wine[@]}" cscript //nologo "$(windows_path "$script")" | tr -d '\r' | grep -qx 'created Torvik.OVDoors' ||
      fail "Torvik.OVDoors cannot be created after installing ($scope)"
  fi
  "${wine[@]}" msiexec /x "$msi" /qn $scope || fail "msiexec /x $scope failed"
  [ ! -e "$install_root/$folder" ] || fail "$install_root/$folder is left after uninstalling ($scope)"
  for key in "Software\\Classes\\CLSID\\$class" "Software\\Classes\\Torvik.OVDoors" "Software\\Classes\\Torvik.OVDoors.1"; do
    key_exists "HKLM\\$key" && fail "HKLM\\$key is left after uninstalling ($scope)"
    key_exists "HKCU\\$key" && fail "HKCU\\$key is left after uninstalling ($scope)"
  done
  key_exists "$root\\Software\\Brackwater\\Quenrow" && fail "$root\\Software\\Brackwater\\Quenrow is left ($scope)"
  key_exists "$root\\$host_key" && fail "$root\\$host_key is left after uninstalling ($scope)"
  return 0
}

program_files="$prefix/drive_c/Program Files"
user_programs=$(find "$prefix/drive_c/users" -maxdepth 3 -type d -path '*/AppData/Local' ! -path '*/Public/*' | head -n 1)/Programs
# Uninstalling names the scope again: Windows takes it from the installed product, Wine does not.
check_scope ALLUSERS=1 HKLM "$program_files" creatable
check_scope "" HKCU "$user_programs" registered-only

[ "$failures" -eq 0 ] || exit "$failures"
echo "installer: all checks passed"
# A passed run's prefix (over a gigabyte for x64) is of no further use; a failed one stays to be looked at.
"$wine_sh" "$arch" "$prefix" remove
