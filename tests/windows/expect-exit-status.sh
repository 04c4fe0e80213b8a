#!/usr/bin/env bash
# expect-exit-status.sh STATUS COMMAND...: runs COMMAND and succeeds only when it
# exits with exactly STATUS.
set -uo pipefail
expected=$1
shift
"$@"
status=$?
if [[ $status -ne $expected ]]; then
  echo "exit status $status, expected $expected: $*" >&2
  exit 1
fi
echo "exit status $status as expected"
