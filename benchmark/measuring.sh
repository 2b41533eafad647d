# shellcheck shell=bash
# What the benchmark and the cost check share, sourced by each: a
# scratch folder with the instruction counter in it, and the ways they
# count.  Every count runs under a fixed environment, as glibc's start-up
# reads every variable (about 525 instructions each): PATH, the
# assignments in USER_ENV (a user's locale, say), and TUNABLES, when set,
# as GLIBC_TUNABLES, which picks other string functions.  Each count fails
# the calling script, with its reason, when nothing could be counted.

# A folder whose name is as long on every machine: a program's path is on
# its first stack, and where that stack ends moves the paths its string
# functions take.
work=$(mktemp -d /tmp/cost.XXXXXXXX)
trap 'rm -rf "$work"' EXIT
"${CXX:-c++}" -O2 -o "$work/count_instructions" benchmark/count_instructions.cpp
"${CXX:-c++}" -O2 -o "$work/at_a_terminal" benchmark/at_a_terminal.cpp
TUNABLES=${TUNABLES:-}
USER_ENV=${USER_ENV:-}

in_fixed_env() {
  # shellcheck disable=SC2086
  env -i PATH=/usr/bin:/bin $USER_ENV ${TUNABLES:+"GLIBC_TUNABLES=$TUNABLES"} "$@"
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
  counter "$@"
  counted "$*" "$(awk '{ print $1 }' "$work/count")"
}
# The most memory a run ever held, in KiB, counted without stepping it.
peak_count() {
  counter --peak-only "$@"
  counted "peak memory of $*" "$(awk '{ print $2 }' "$work/count")"
}
counter() {
  local status=0 only=()
  if [[ $1 == --peak-only ]]; then only=("$1"); shift; fi
  in_fixed_env "$work/count_instructions" "${only[@]}" "$work/count" "$@" >/dev/null || status=$?
  ((status != 2)) || could_not "$*: the counter could not trace it"
  ((status == 0)) || could_not "$*: it exited non-zero"
}

# Instructions, as valgrind's callgrind counts them, of a command reading
# INPUT (a file, or /dev/null), from the root folder: the middle one of
# three runs (one with --once, for counts of millions).  A run under
# valgrind now and then counts a few dozen instructions more, and one
# that starts while ld.so.cache is being written again (a package
# installed beside it) a few hundred more or fewer; and where valgrind's
# client lands moves with the folder it starts in, which moves the paths
# the string functions take.
callgrind_count() { # [--once] input command...
  local runs=3 run input said counts=()
  if [[ $1 == --once ]]; then runs=1; shift; fi
  input=$1
  shift
  [[ $1 == /* ]] || could_not "$1: not a full path"
  for ((run = 0; run < runs; run++)); do
    said=$(cd / && in_fixed_env valgrind --tool=callgrind --callgrind-out-file=/dev/null \
      --error-exitcode=99 "$@" <"$input" 2>&1 >/dev/null) || could_not "$*: valgrind: $said"
    counts+=("$(counted "$* under callgrind" \
      "$(awk '/refs:/ { gsub(",", "", $NF); print $NF }' <<<"$said")")")
  done
  middle "${counts[@]}"
}
# The middle one of the counts given.
middle() {
  printf '%s\n' "$@" | sort -n | awk '{ count[NR] = $1 } END { print count[int((NR + 1) / 2)] }'
}

# How many system calls a command makes in all, threads and children
# included.
all_calls() {
  in_fixed_env strace -f -qq -o "$work/calls" "$@" >/dev/null 2>"$work/said" ||
    could_not "$* under strace: $(cat "$work/said")"
  counted "system calls of $*" "$(grep -cv '^[0-9]* *\(+++\|---\)' "$work/calls" || true)"
}

# How many times a command calls CALL on descriptor FD.
call_count() { # call fd command...
  local call=$1 fd=$2
  shift 2
  in_fixed_env strace -qq -o "$work/calls" -e trace="$call" "$@" >/dev/null 2>"$work/said" ||
    could_not "$* under strace: $(cat "$work/said")"
  counted "$call calls on $fd of $*" "$(grep -c "^$call($fd," "$work/calls" || true)"
}

# Instructions of a run at a terminal of its own (at_a_terminal), as
# callgrind counts them, the middle one of three as above: the program's
# first prompt, then the keys of the file named (- for Ctrl-D).
terminal_count() { # keys program
  local keys=$1 program=$2 status counts=()
  [[ $program == /* ]] || could_not "$program: not a full path"
  for _ in 1 2 3; do
    status=0
    (cd / && in_fixed_env "$work/at_a_terminal" "$keys" valgrind --tool=callgrind \
      --callgrind-out-file=/dev/null --log-file="$work/terminal-log" "$program") || status=$?
    ((status == 0)) || could_not "$program at a terminal: status $status"
    counts+=("$(counted "$program at a terminal" \
      "$(awk '/refs:/ { gsub(",", "", $NF); print $NF }' "$work/terminal-log")")")
  done
  middle "${counts[@]}"
}
