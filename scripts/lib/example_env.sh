# Sourced by scripts/example and scripts/edit: the build of the programs and the working copy of
# the example environment that both use.
#
# The copy, build/example/run/, is made at the first run and kept from then on: a position edited
# and saved with scripts/edit is the one scripts/example designs. "--fresh" replaces the copy by a
# new one from examples/ (whatever was edited in it is gone).
#
# ZQ_EXAMPLE_BUILD names a build folder that holds the programs already (the tests' build): the
# scripts then neither configure nor build, and the copy lies in its run/ folder.

# zq_example_usage: the usage lines of the calling script's head; status 2.
zq_example_usage() {
  sed -n 's/^#   //p' "$0"
  exit 2
}

# zq_example_args ARGS...: sets fresh (0 or 1), position (default UZ04) and position_given (0 or
# 1) from [--fresh] [POSITION].
zq_example_args() {
  fresh=0
  position=UZ04
  position_given=0
  local a
  for a in "$@"; do
    case "$a" in
      --fresh) fresh=1 ;;
      -*) zq_example_usage ;;
      *) position=$a; position_given=1 ;;
    esac
  done
}

# zq_example_build ROOT TARGETS...: sets build and makes the targets in it.
zq_example_build() {
  local root=$1
  shift
  if [ -n "${ZQ_EXAMPLE_BUILD:-}" ]; then
    build=$ZQ_EXAMPLE_BUILD
    return 0
  fi
  "$root/scripts/setup"
  build="$root/build/example"
  echo "== Programm bauen ($build)"
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  zq_build "$build/build.log" "$build" -j"$(nproc)" --target "$@" || exit 1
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
