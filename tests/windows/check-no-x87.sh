#!/usr/bin/env bash
# check-no-x87.sh OBJDUMP LIBRARY: the engine's code computes nothing on the
# x87 unit, whose precision and rounding the host may have changed, and calls
# no function of the C library's mathematics.
#
# The 32-bit calling convention returns a double in the x87 register st(0):
# loading and storing a double (fldl, fstpl), loading 0 or 1 (fldz, fld1),
# popping (fstp %st(N)) and exchanging are exact whatever the control word
# says, and allowed. Every other x87 instruction fails the check.
set -euo pipefail
objdump=$1
library=$2

listing=$("$objdump" -d --no-show-raw-insn "$library")
x87=$(awk -F'\t' '
  /^[0-9a-f]+ <.*>:$/ { function_name = $0 }
  NF >= 2 {
    split($2, words, " ")
    mnemonic = words[1]
    if (mnemonic !~ /^f/) next
    if (mnemonic ~ /^(fldl|flds|fstpl|fstl|fldz|fld1|fxch|ffree)$/) next
    if (mnemonic == "fstp" && words[2] ~ /^%st/) next
    print function_name ": " $2
  }' <<<"$listing")
if [[ -n "$x87" ]]; then
  echo "x87 arithmetic in the engine:" >&2
  echo "$x87" >&2
  exit 1
fi

math=$("$objdump" -t "$library" | awk '$0 ~ /\*UND\*/ {print $NF}' |
  grep -E '^_*(pow|exp|exp2|expm1|log|log2|log10|log1p|sin|cos|tan|sqrt|cbrt|fmod|tanh|atan2?|hypot|ldexp|frexp|modf|floor|ceil|trunc|round|nearbyint|rint|lrint|fma)[fl]?$' || true)
if [[ -n "$math" ]]; then
  echo "the engine calls the C library's mathematics: $math" >&2
  exit 1
fi
echo "no x87 arithmetic and no mathematics library call in $(basename "$library")"
