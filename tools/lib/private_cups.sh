# Starts and stops a private CUPS scheduler on a folder of our own: its own configuration,
# spool and a local socket, so that tests print real jobs without touching the machine's
# printers. Queues are added by the tests themselves (lpadmin -h SOCKET) on the "capture"
# device below, which writes each job's bytes, as received, to the file its URI names
# (capture:/path), and a copy to that name + ".job" + the job's number: Debian's cups-daemon
# alone has no filter for its own file: device.
# Usage: private_cups_start DIR   (exports CUPS_SERVER)   private_cups_stop DIR

private_cups_start() {
  local dir=$1
  mkdir -p "$dir"/{spool/tmp,cache,state,log,ppd,ssl,out}
  chmod 1777 "$dir/out"
  mkdir -p "$dir/bin/backend"
  ln -sfn /usr/lib/cups/daemon "$dir/bin/daemon"
  cat >"$dir/bin/backend/capture" <<'BACKEND'
#!/bin/sh
# Without arguments a backend lists the devices it offers.
[ $# -eq 0 ] && { echo 'direct capture "Unknown" "Job capture"'; exit 0; }
out=${DEVICE_URI#capture:}
# Besides the last job, each job is kept under its number ($1), for a case that prints several.
if [ $# -ge 6 ]; then cat "$6" >"$out.part"; else cat >"$out.part"; fi && cp "$out.part" "$out.job$1.part" &&
  mv "$out.job$1.part" "$out.job$1" && mv "$out.part" "$out"
BACKEND
  chmod 0700 "$dir/bin/backend/capture"
  cat >"$dir/cupsd.conf" <<CONF
Listen $dir/cups.sock
LogLevel ${ZEFRA_CUPS_LOGLEVEL:-warn}
MaxLogSize 0
Browsing No
# Every test program of a run asks this one scheduler, many at a time: well above its default of
# 100 clients, past which a connection waits unanswered.
MaxClients 1000
DefaultAuthType None
WebInterface No
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
  cat >"$dir/cups-files.conf" <<CONF
ServerRoot $dir
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
ServerBin $dir/bin
Sandboxing Relaxed
CONF
  cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" >"$dir/log/cupsd.out" 2>&1 &
  echo $! >"$dir/cupsd.pid"
  export CUPS_SERVER=$dir/cups.sock
  local i
  for i in $(seq 1 100); do
    lpstat -h "$CUPS_SERVER" -r 2>/dev/null | grep -q "is running" && return 0
    sleep 0.1
  done
  echo "cupsd did not start:" >&2
  cat "$dir/log/cupsd.out" "$dir/log/error_log" >&2 2>/dev/null
  unset CUPS_SERVER
  return 1
}

private_cups_stop() {
  local dir=$1
  [ -f "$dir/cupsd.pid" ] || return 0
  local pid
  pid=$(cat "$dir/cupsd.pid")
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  rm -f "$dir/cupsd.pid"
}
