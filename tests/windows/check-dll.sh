#!/usr/bin/env bash
# check-dll.sh OBJDUMP DLL: a Windows host finds the plug-in by its two entry
# names, undecorated, which name one function; and the DLL loads on a bare
# Windows, so it imports only the system's own DLLs (runtimes, libpng and zlib
# are linked in).
set -euo pipefail
objdump=$1
dll=$2
headers=$("$objdump" -p "$dll")
failed=0

exports=$(sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$headers" |
  awk '/^\t\[/ {print $NF}' | sort | tr '\n' ' ')
if [[ "$exports" != "VSTPluginMain main " ]]; then
  echo "exported names: '$exports'; expected 'VSTPluginMain main '" >&2
  failed=1
fi

addresses=$(sed -n '/^Export Address Table -- Ordinal Base/,/^$/p' <<<"$headers" |
  awk '/Export RVA/ {print $(NF-2)}' | sort -u | wc -l)
if [[ "$addresses" -ne 1 ]]; then
  echo "the two exported names point to $addresses different addresses" >&2
  failed=1
fi

system_dlls=(advapi32 comctl32 comdlg32 gdi32 gdiplus kernel32 msimg32 msvcrt ole32 oleaut32
  shell32 shlwapi user32)
imports=$(awk '/DLL Name:/ {print tolower($3)}' <<<"$headers" | sort -u)
for import in $imports; do
  if [[ " ${system_dlls[*]} " != *" ${import%.dll} "* ]]; then
    echo "imports $import, which is not a Windows system DLL" >&2
    failed=1
  fi
done

echo "exports: $exports"
echo "imports: $(tr '\n' ' ' <<<"$imports")"
exit "$failed"
