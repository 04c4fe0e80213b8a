#!/usr/bin/env bash
# Runs a fuzz target a fixed number of times, starting from its committed seed
# corpus. New inputs and any crash file go to a scratch folder that is emptied
# first, so the committed corpus never changes and every run is the same.
#   run-fuzzer.sh FUZZER SEED_CORPUS SCRATCH_FOLDER RUNS
set -euo pipefail
fuzzer=$1
seeds=$2
scratch=$3
runs=$4

rm -rf "$scratch"
mkdir -p "$scratch/corpus"
exec "$fuzzer" -runs="$runs" -seed=1 -print_final_stats=1 \
  -artifact_prefix="$scratch/" "$scratch/corpus" "$seeds"
