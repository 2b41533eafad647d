# What benchmark/run and benchmark/check_budget share, sourced by both: a
# scratch folder with the instruction counter in it, and the ways they
# count.  Every count runs under a fixed environment, as glibc's start-up
# reads every variable (about 525 instructions each); TUNABLES, when set,
# is passed on as GLIBC_TUNABLES, which picks other string functions.
# Each count fails the calling script, with its reason, when nothing could
# be counted.

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"${CXX:-c++}" -O2 -o "$work/count_instructions" benchmark/count_instructions.cpp
TUNABLES=${TUNABLES:-}

in_fixed_env() {
  env -i PATH=/usr/bin:/bin ${TUNABLES:+"GLIBC_TUNABLES=$TUNABLES"} "$@"
}

could_not() {
  printf '%s: could not count: %s\n' "${0##*/}" "$*" >&2
  exit 1
}

# A whole number above 0, or the script fails saying what it counted.
counted() {
  [[ $2 =~ ^[0-9]+$ && $2 -gt 0 ]] || could_not "$1: got '${2}'"
  printf '%s\n' "$2"
}

# Instructions, single-stepped on the processor.
native_count() {
  local status=0
  in_fixed_env "$work/count_instructions" "$work/count" "$@" >/dev/null || status=$?
  ((status != 2)) || could_not "$*: the counter could not trace it"
  ((status == 0)) || could_not "$*: it exited non-zero"
  counted "$*" "$(cat "$work/count")"
}

# Instructions, as valgrind's callgrind counts them.
callgrind_count() {
  local said
  said=$(in_fixed_env valgrind --tool=callgrind --callgrind-out-file=/dev/null \
    --error-exitcode=99 "$@" 2>&1 >/dev/null) || could_not "$*: valgrind: $said"
  counted "$* under callgrind" "$(awk '/refs:/ { gsub(",", "", $NF); print $NF }' <<<"$said")"
}

# How many times a command calls CALL on descriptor FD.
call_count() { # call fd command...
  local call=$1 fd=$2
  shift 2
  in_fixed_env strace -qq -o "$work/calls" -e trace="$call" "$@" >/dev/null 2>"$work/said" ||
    could_not "$* under strace: $(cat "$work/said")"
  counted "$call calls on $fd of $*" "$(grep -c "^$call($fd," "$work/calls" || true)"
}
