# Sourced by scripts/example and scripts/edit: the build of the programs and the working copy of
# the example environment that both use.
#
# The copy, build/example/run/, is made at the first run and kept from then on: a position edited
# and saved with scripts/edit is the one scripts/example designs. "--fresh" replaces the copy by a
# new one from examples/ (whatever was edited in it is gone).
#
# ZQ_EXAMPLE_BUILD names a build folder that holds the programs already (the tests' build): the
# scripts then neither configure nor build, and the copy lies in its run/ folder.

# zq_example_usage [WHAT]: what was wrong with the arguments, then the usage lines of the calling
# script's head; status 2.
zq_example_usage() {
  [ $# -eq 0 ] || echo "$(basename "$0"): $1"
  sed -n 's/^#   //p' "$0"
  exit 2
}

# zq_example_args ARGS...: sets fresh (0 or 1), position (default UZ04) and position_given (0 or
# 1) from [--fresh] [POSITION]. A second position is refused, not taken in place of the first
# (a name typed with a blank arrives as two).
zq_example_args() {
  fresh=0
  position=UZ04
  position_given=0
  local a
  for a in "$@"; do
    case "$a" in
      --fresh) fresh=1 ;;
      -*) zq_example_usage "unbekannte Option $a" ;;
      *)
        [ "$position_given" -eq 0 ] || zq_example_usage "zweiter Name \"$a\" nach \"$position\" (ein Name ohne Leerzeichen)"
        position=$a; position_given=1 ;;
    esac
  done
}

# zq_source_manifest ROOT: every file and link of the source tree outside build/ and .git, one a
# line: size, modification time, status-change time, inode and path, sorted. Any write, copy,
# removal, rename or change of times gives a different line: a copy put back with its older times
# (cp -p, rsync -a, tar) has a new status-change time and inode, and a file edited after the clock
# was put right has other times than the ones of the build, whether earlier or later.
zq_source_manifest() {
  (cd "$1" && find . \( -path ./build -o -path ./.git \) -prune -o \( -type f -o -type l \) \
    -printf '%s %T@ %C@ %i %p\n' | LC_ALL=C sort)
}

# zq_build_current ROOT STAMP: true when nothing in the source tree has changed since STAMP was
# made (its manifest is the tree's now). The times are compared for equality only, never for
# order, so that a clock that ran ahead or was put back cannot hide a change. False when STAMP is
# missing, so a removed build folder is built again.
zq_build_current() {
  local root=$1 stamp=$2
  [ -f "$stamp" ] || return 1
  zq_source_manifest "$root" | cmp -s - "$stamp"
}

# zq_build_stamp ROOT FILE: FILE holds the manifest of the source tree as it is now.
zq_build_stamp() {
  zq_source_manifest "$1" >"$2"
}

# zq_build_mark_changed ROOT STAMP BUILD: make rebuilds what is older than its targets only. Every
# file that changed since STAMP (the manifest of the last successful build) and whose modification
# time is not after the newest file in BUILD (a copy that kept its older time, a file edited after
# the clock that ran ahead during the build was put right) gets a modification time after both that
# file and now, so that make builds it, whatever the times said.
zq_build_mark_changed() {
  local root=$1 stamp=$2 build=$3 newest after
  [ -f "$stamp" ] || return 0  # no build yet to be newer than a source
  newest=$(find "$build" -type f -printf '%T@\n' 2>/dev/null | LC_ALL=C sort -g | tail -n 1) || true
  [ -n "$newest" ] || return 0
  after=$(LC_ALL=C awk -v newest="$newest" -v now="${EPOCHREALTIME/,/.}" \
    'BEGIN { t = newest > now ? newest : now; printf "%.6f", t + 1 }')
  LC_ALL=C comm -13 "$stamp" <(zq_source_manifest "$root") |
    LC_ALL=C awk -v newest="$newest" '$2 + 0 <= newest + 0 { sub(/^[^ ]+ [^ ]+ [^ ]+ [^ ]+ /, ""); print }' |
    while IFS= read -r path; do
      touch -h -d "@$after" "$root/$path"
    done
}

# What scripts/example and scripts/edit need, built by whichever runs first: the other one then
# finds the build current and starts at once.
zq_example_targets=(aussparung_program zq-oli-render zq-envtool zq-newpos zq_assets)

# zq_example_build ROOT TARGETS...: sets build and makes the targets in it. A build of the same
# targets that succeeded after the last change of the sources is kept as it is: neither the
# package check nor cmake runs (each takes seconds on a busy machine). The stamp is taken before
# the build starts, so that a source changed while it runs is built the next time.
zq_example_build() {
  local root=$1
  shift
  if [ -n "${ZQ_EXAMPLE_BUILD:-}" ]; then
    build=$ZQ_EXAMPLE_BUILD
    return 0
  fi
  build="$root/build/example"
  local stamp="$build/.built-$(printf '%s+' "$@")"
  if zq_build_current "$root" "$stamp"; then
    echo "== Programm aktuell ($build)"
    return 0
  fi
  "$root/scripts/setup"
  echo "== Programm bauen ($build)"
  mkdir -p "$build"
  # The stamp of the last successful build stays until the next one succeeds: what changed since
  # then is built, also after a build that failed or was broken off.
  zq_build_mark_changed "$root" "$stamp" "$build"
  local started="$build/.build-started.$$"
  zq_build_stamp "$root" "$started"
  if ! cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null ||
     ! zq_build "$build/build.log" "$build" -j"$zq_jobs" --target "$@"; then
    rm -f "$started"
    exit 1
  fi
  mv -f "$started" "$stamp"
}

# zq_example_copy ROOT: sets run to the working copy, makes it when there is none or --fresh asked
# for one, puts the environment's tools into its EXEC, makes the position when new is 1 (with the
# title in title), checks the position and exports the four environment values and the output
# folder of the platform layer.
zq_example_copy() {
  local root=$1
  run="$build/run"
  if [ "$fresh" -eq 1 ] || [ ! -d "$run/projekt" ]; then
    rm -rf "$run"
    cp -rL "$root/examples" "$run"
    echo "== neue Kopie der Beispielumgebung: $run"
  else
    echo "== Kopie der Beispielumgebung (mit den gespeicherten Eingaben): $run"
  fi
  # The environment's tools: the stub under their names (it answers from EXEC/zqtool-fixtures, so
  # the load table offers and performs imports of section forces) and the real 7za.
  local tool
  for tool in DarUzuve.exe KVOSelct.exe Grivel.exe REZ-Uzud BILVOR.EXE ncvtinfo.exe; do
    ln -sf "$build/src/host/zq-envtool" "$run/EXEC/$tool"
  done
  ln -sf /usr/lib/p7zip/7za "$run/EXEC/7za"
  if [ "${new:-0}" -eq 1 ]; then
    "$build/src/host/zq-newpos" "$run/projekt" "$position" "${title:-}" || exit 2
    echo "== neue Position $position in der Kopie: ${position}_01.INP, Beschreibung ${position:0:4}_01.TXT"
  fi
  if [ ! -f "$run/projekt/${position}_01.INP" ]; then
    echo "Position $position gibt es in der Kopie nicht; vorhanden:"
    (cd "$run/projekt" && ls ./*_01.INP | sed 's|^\./||; s|_01\.INP$||')
    echo "(eine neue Position: scripts/edit --new $position; eine neue Kopie aus examples/: --fresh)"
    exit 2
  fi
  export EXEC="$run/EXEC" DATA="$run/DATA" DRAM="$run/DRAM" TEMP="$run/TEMP"
  export ZQHOST_OUT="$run/out"
}
