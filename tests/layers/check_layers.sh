#!/usr/bin/env bash
# Checks that the static libraries form a tree and use only what lies below them.
#
#   check_layers.sh LIBRARIES.txt SRC_DIR
#
# LIBRARIES.txt: one line per library, fields separated by "|": name, archive, its direct
# dependencies among the libraries (comma-separated), its sources (comma-separated). Reports, and
# fails on:
#   - a cycle in the declared dependencies;
#   - a symbol a library needs that another library defines, where that library is not among its
#     dependencies, direct or indirect;
#   - a header of another library, included by a library's sources or headers, where that library
#     is not among its dependencies.
set -uo pipefail
export LC_ALL=C
table=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

declare -A archive deps below owner_of_header
names=()
while IFS='|' read -r name file dep_list sources; do
  names+=("$name")
  archive[$name]=$file
  deps[$name]=${dep_list//,/ }
  # The library's headers: those in the folders of its sources.
  tr ',' '\n' <<<"$sources" | grep -v '^$' >"$work/$name.sources"
  while read -r dir; do
    for h in "$dir"/*.h; do [ -f "$h" ] && owner_of_header[$h]=$name; done
  done < <(sed 's|/[^/]*$||' "$work/$name.sources" | sort -u)
done <"$table"

failures=0
fail() { echo "$*"; failures=$((failures + 1)); }

# 1. The declared graph has no cycle (tsort names the libraries of a loop).
for name in "${names[@]}"; do
  echo "$name $name"
  for d in ${deps[$name]}; do echo "$name $d"; done
done >"$work/edges"
if ! tsort "$work/edges" >/dev/null 2>"$work/tsort.err"; then
  fail "The libraries' dependencies form a cycle:"
  sed 's/^/  /' "$work/tsort.err"
fi

# Everything below each library (its dependencies, direct or indirect).
reach() {
  local start=$1 seen=" " stack=(${deps[$1]}) d
  while [ ${#stack[@]} -gt 0 ]; do
    d=${stack[-1]}
    unset 'stack[-1]'
    case "$seen" in *" $d "*) continue ;; esac
    seen+="$d "
    [ "$d" = "$start" ] && continue
    stack+=(${deps[$d]})
  done
  echo "$seen"
}
for name in "${names[@]}"; do below[$name]=$(reach "$name"); done

# 2. Symbols: the strong definitions of every library, then each library's needs.
for name in "${names[@]}"; do
  nm -g "${archive[$name]}" 2>/dev/null >"$work/$name.nm"
  awk -v lib="$name" 'NF == 3 && $2 ~ /^[TDBR]$/ { print $3, lib }' "$work/$name.nm"
done | sort -u -k1,1 >"$work/defined"
for name in "${names[@]}"; do
  awk 'NF == 3 { print $3 }' "$work/$name.nm" | sort -u >"$work/own"
  awk '$1 == "U" { print $2 }' "$work/$name.nm" | sort -u |
    comm -23 - "$work/own" | join - "$work/defined" >"$work/needs"
  while read -r symbol from; do
    [ "$from" = "$name" ] && continue
    case "${below[$name]}" in *" $from "*) continue ;; esac
    fail "$name needs $(c++filt "$symbol") of $from, which is not below $name"
  done <"$work/needs"
done

# 3. Headers: an include of another library's header must name a library below.
for name in "${names[@]}"; do
  files=$(cat "$work/$name.sources"; for h in "${!owner_of_header[@]}"; do
    [ "${owner_of_header[$h]}" = "$name" ] && echo "$h"; done)
  while IFS=: read -r file included; do
    header="$src/$included"
    from=${owner_of_header[$header]:-}
    [ -z "$from" ] || [ "$from" = "$name" ] && continue
    case "${below[$name]}" in *" $from "*) continue ;; esac
    fail "$name: ${file#"$src"/} includes ${included} of $from, which is not below $name"
  done < <(grep -oH '^#include "[^"]*"' $files 2>/dev/null | sed 's/#include "\(.*\)"$/\1/')
done

if [ "$failures" -gt 0 ]; then
  echo "$failures uses of a library that is not below the user"
  exit 1
fi
echo "${#names[@]} libraries: no cycle, nothing used from above"
