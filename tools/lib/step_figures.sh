# The figures a run is judged by, printed at its end: for each step, its wall time and its
# process-seconds (the user and system time of every process it ran and waited for, and of the
# servers named at its stop), which, unlike the wall time, do not depend on the machine's load.
# Usage: figures_start [SERVER_PID...]; STEP...; figures_stop NAME; ...; figures_print

figures_lines=()

# This shell's waited-for children's user and system time so far, in clock ticks.
figures_children_ticks() {
  local s
  s=$(<"/proc/$$/stat")
  s=${s##*) }
  local -a f
  read -r -a f <<<"$s"
  echo $((f[13] + f[14]))
}

# A running process's own user and system time, in clock ticks (0 when it is not there).
figures_process_ticks() {
  local s
  s=$(cat "/proc/$1/stat" 2>/dev/null) || { echo 0; return; }
  s=${s##*) }
  local -a f
  read -r -a f <<<"$s"
  echo $((f[11] + f[12]))
}

# The servers (processes this shell does not wait for) count from the step's start.
figures_start() {
  figures_wall0=$EPOCHREALTIME
  figures_ticks0=$(figures_children_ticks)
  figures_servers=()
  figures_servers0=0
  local pid
  for pid in "$@"; do
    if [ -n "$pid" ]; then
      figures_servers+=("$pid")
      figures_servers0=$((figures_servers0 + $(figures_process_ticks "$pid")))
    fi
  done
}

figures_stop() {
  local name=$1
  local wall1=$EPOCHREALTIME ticks1 pid servers=$((0 - figures_servers0))
  ticks1=$(figures_children_ticks)
  for pid in "${figures_servers[@]}"; do
    servers=$((servers + $(figures_process_ticks "$pid")))
  done
  figures_lines+=("$(awk -v n="$name" -v w0="$figures_wall0" -v w1="$wall1" -v t0="$figures_ticks0" \
    -v t1="$ticks1" -v srv="$servers" -v hz="$(getconf CLK_TCK)" 'BEGIN {
      line = sprintf("%-16s %7.0f s wall %8.0f process-seconds", n ":", w1 - w0, (t1 - t0 + srv) / hz)
      if (srv > 0) line = line sprintf(" (the servers %.0f)", srv / hz)
      print line }')")
}

figures_print() {
  local line
  echo "Figures of this run:"
  for line in "${figures_lines[@]}"; do echo "  $line"; done
}
