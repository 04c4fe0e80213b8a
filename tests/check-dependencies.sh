#!/usr/bin/env bash
# check-dependencies.sh [ROOT]: every #include of the product's sources stays
# on an allowed line of the dependency table (docs/ARCHITECTURE.md), and only
# the platform backends, vstgui/platform/<name>/, include the operating
# system's window, drawing and OLE headers. ROOT defaults to this repository.
#
# Prints one line per forbidden include, naming the file, the line and the
# edge, and exits with status 1 if there is any.
set -euo pipefail
root=${1:-"$(dirname "$0")/.."}
cd "$root"

# The parts of the product; tests/, tools/, bench/ and the rest are outside.
product_folders=(dsp host effect editor vstgui resources)
# Top-level folders an include path may start from.
project_folders=("${product_folders[@]}" tests tools bench cmake docs)

# What each part may include besides its own files: parts, or single headers.
# "backend" stands for every vstgui/platform/<name>/.
declare -A allowed=(
  [dsp]=""
  [host]=""
  [resources]=""
  [effect]="dsp host editor"
  [editor]="host vstgui vstgui/platform resources dsp/ParameterTable.h"
  [vstgui]="vstgui/platform"
  [vstgui/platform]=""
  [backend]="vstgui/platform"
)

# Headers of the Win32, GDI, GDI+, COM/OLE and shell APIs, of Xlib and XCB, and of cairo.
platform_header='^((windows|windowsx|win[a-z0-9]*|gdiplus[a-z0-9]*|ole[a-z0-9]*|objidl|objbase|oaidl|unknwn|shlobj|shellapi|shobjidl|shlwapi|commctrl|mmsystem)\.h|(x11|xcb|cairo)/.*|cairo[-a-z0-9]*\.h)$'

# The part that a path relative to the root belongs to; the top folder for
# paths outside the product.
part_of() {
  local path=$1
  case "$path" in
    vstgui/platform/*/*)
      local rest=${path#vstgui/platform/}
      echo "vstgui/platform/${rest%%/*}"
      ;;
    vstgui/platform/*) echo "vstgui/platform" ;;
    */*) echo "${path%%/*}" ;;
    *) echo "." ;;
  esac
}

# Whether a part is a platform backend, vstgui/platform/<name>.
is_backend() {
  [[ "$1" == vstgui/platform/* ]]
}

is_project_folder() {
  local folder
  for folder in "${project_folders[@]}"; do
    [[ "$1" == "$folder" ]] && return 0
  done
  return 1
}

# The root-relative path of a quoted include, or nothing for a header from
# outside the project: paths start at the root when their first folder is a
# project folder, else at the including file's folder.
resolve_include() {
  local file=$1 included=$2 candidate
  if [[ "$included" == */* ]] && is_project_folder "${included%%/*}"; then
    candidate=$included
  else
    candidate="$(dirname "$file")/$included"
  fi
  candidate=$(realpath -m --relative-to=. "$candidate")
  if [[ "$candidate" == ../* ]] || ! is_project_folder "${candidate%%/*}"; then
    return 0
  fi
  echo "$candidate"
}

# Whether part may include the root-relative target.
may_include() {
  local part=$1 target=$2 target_part entry
  target_part=$(part_of "$target")
  [[ "$target_part" == "$part" ]] && return 0
  local rules=${allowed[$part]-}
  is_backend "$part" && rules=${allowed[backend]}
  for entry in $rules; do
    [[ "$entry" == "$target_part" || "$entry" == "$target" ]] && return 0
  done
  return 1
}

folders=()
for folder in "${product_folders[@]}"; do
  [[ -d "$folder" ]] && folders+=("$folder")
done
if ((${#folders[@]} == 0)); then
  echo "check-dependencies: no product folders under $(pwd)" >&2
  exit 2
fi
mapfile -t sources < <(find "${folders[@]}" -type f \
  \( -name '*.h' -o -name '*.hpp' -o -name '*.inl' -o -name '*.c' -o -name '*.cc' -o -name '*.cpp' \) |
  sort)

include_pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*([<"])([^">]+)[">]'
violations=0
checked=0
report() {
  echo "$*"
  violations=$((violations + 1))
}

while IFS= read -r match; do
  file=${match%%:*}
  rest=${match#*:}
  line=${rest%%:*}
  text=${rest#*:}
  [[ "$text" =~ $include_pattern ]] || continue
  quote=${BASH_REMATCH[1]}
  included=${BASH_REMATCH[2]}
  checked=$((checked + 1))
  part=$(part_of "$file")
  lowered=${included,,}
  if [[ "$lowered" =~ $platform_header ]] && ! is_backend "$part"; then
    report "$file:$line: forbidden include of the platform header $included in $part:" \
      "only vstgui/platform/<backend>/ may include it"
    continue
  fi
  [[ "$quote" == '"' ]] || continue
  target=$(resolve_include "$file" "$included")
  [[ -n "$target" ]] || continue
  if ! may_include "$part" "$target"; then
    report "$file:$line: forbidden include of \"$included\": $part -> $(part_of "$target")" \
      "is not a line of the dependency table"
  fi
done < <(grep -nHE '^[[:space:]]*#[[:space:]]*include' "${sources[@]}" /dev/null || true)

if ((violations > 0)); then
  echo "check-dependencies: $violations forbidden include(s) in ${#sources[@]} files" >&2
  exit 1
fi
echo "dependencies: ${#sources[@]} files, $checked includes, none forbidden"
