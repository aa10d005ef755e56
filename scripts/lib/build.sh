# Sourced by the scripts: a build that shows its progress and keeps its output in a log.

# awk that handles each line as it comes: mawk (Debian's awk) otherwise waits for a full buffer
# of its input, and the progress would stand still.
zq_awk() {
  if awk -W version 2>/dev/null | grep -q mawk; then
    awk -W interactive "$@"
  else
    awk "$@"
  fi
}

# The number of jobs the scripts build and test with: ZQ_JOBS when the user gives it (a shared
# machine: "ZQ_JOBS=2 scripts/example"), else every core. A value that is no count of jobs ends the
# script before anything is built.
zq_jobs=${ZQ_JOBS:-$(nproc)}
if [[ ! $zq_jobs =~ ^[1-9][0-9]{0,3}$ ]]; then
  echo "$(basename "$0"): ZQ_JOBS=$zq_jobs ist keine Anzahl von Auftraegen (1, 2, ...)" >&2
  exit 2
fi

# zq_build LOG ARGS...
# Runs "cmake --build ARGS..." with its whole output in LOG. On a terminal one line shows how far
# the build is and what it makes; elsewhere (CI, a pipe) a line at every tenth of the way. A failed
# build shows the compiler's messages and where the log is. Answers cmake's status.
zq_build() {
  local log=$1
  shift
  mkdir -p "$(dirname "$log")"
  local tty=0
  [ -t 1 ] && tty=1
  local columns=${COLUMNS:-$(tput cols 2>/dev/null || echo 80)}
  { cmake --build "$@" 2>&1; echo $? >"$log.status"; } | tee "$log" | zq_awk -v tty="$tty" -v columns="$columns" '
    function show(pct, what) {
      if (tty) {
        line = sprintf("   %3d %%  %s", pct, what)
        printf "\r%-" (columns - 1) "." (columns - 1) "s", line
        fflush()
        shown = 1
      } else if (pct >= next_step) {
        printf "   %3d %%\n", pct
        fflush()
        while (next_step <= pct) next_step += 10
      }
    }
    BEGIN { next_step = 10 }
    # Makefiles: "[ 45%] Building CXX object ..."; Ninja: "[12/345] Building CXX object ...".
    match($0, /^\[ *[0-9]+%\] /) { show(substr($0, 2, index($0, "%") - 2) + 0, substr($0, RLENGTH + 1)); next }
    match($0, /^\[[0-9]+\/[0-9]+\] /) {
      split(substr($0, 2, RLENGTH - 3), n, "/")
      show(int(100 * n[1] / n[2]), substr($0, RLENGTH + 1))
      next
    }
    END { if (shown) printf "\r%" (columns - 1) "s\r", "" }
  ' || true
  local status
  status=$(cat "$log.status" 2>/dev/null || echo 1)
  rm -f "$log.status"
  if [ "$status" -ne 0 ]; then
    grep -E -A4 "error:|Error [0-9]+|undefined reference|CMake Error" "$log" | head -n 80
    echo "== Bauen fehlgeschlagen; das ganze Protokoll: $log"
  fi
  return "$status"
}
