#!/usr/bin/env bash
# Runs every fuzz target in a folder for a bounded time, side by side on JOBS
# cores (default: all); fails on any crash. A target starts from its seed
# corpus FOLDER/corpus/<target>/ when the build wrote one.
#   run-fuzzers.sh FOLDER SECONDS
set -uo pipefail
FOLDER=$1
SECONDS_EACH=$2
LOGS=$(mktemp -d)
targets=$(find "$FOLDER" -maxdepth 1 -type f -name 'fuzz_*' -perm -u+x | sort)
[ -n "$targets" ] || { echo "fuzz: no targets"; exit 0; }

run_one() {
  local target=$1 seconds=$2 logs=$3
  local name corpus seeds
  name=$(basename "$target")
  corpus=$(mktemp -d)
  seeds=()
  [ -d "$(dirname "$target")/corpus/$name" ] && seeds=("$(dirname "$target")/corpus/$name")
  # New inputs go to the scratch corpus; the seeds are only read.
  if "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 "$corpus" "${seeds[@]}" >"$logs/$name.log" 2>&1; then
    echo "fuzz: $name ok ($(grep -c '' "$logs/$name.log") log lines)"
  else
    echo "fuzz: $name FAILED"; tail -n 60 "$logs/$name.log"; rm -rf "$corpus"; return 1
  fi
  rm -rf "$corpus"
}
export -f run_one

status=0
printf '%s\n' $targets | xargs -P "${JOBS:-$(nproc)}" -I{} bash -c 'run_one "$@"' _ {} "$SECONDS_EACH" "$LOGS" || status=1
rm -rf "$LOGS"
total=$(printf '%s\n' $targets | wc -l)
if [ $status -eq 0 ]; then echo "fuzz: $total targets passed"; else echo "fuzz: some of $total targets failed"; fi
exit $status
