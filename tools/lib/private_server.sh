# Starts and stops a private MariaDB server on a data folder of our own, with the server
# settings the system needs: table names case-insensitive (the system writes them in mixed
# case), InnoDB by default and the classic lenient sql_mode.
#
# Only the operating-system user who starts it can get in: its folders are mode 0700 and its
# root account logs in through the Unix socket as that user (unix_socket), with no password
# at all. A TCP port, when asked for, listens on the loopback only and only for accounts the
# caller creates with a password.
# The tests make and drop over a thousand small databases on a server that lives for one run:
# it keeps its tables' statistics in memory only, since kept on disk every table made or dropped
# wrote or deleted its rows in the server's statistics tables (about a tenth of the server's work
# for the programs that make whole schemas).
# Usage: private_server_start DATADIR SOCKET [PORT]   (PORT 0 or absent: socket only)
#        private_server_sql SOCKET STATEMENTS          (as the owner, through the socket)

private_server_owner() { id -un; }

private_server_start() {
  local datadir=$1 socket=$2 port=${3:-0}
  local owner user_opt=()
  owner=$(private_server_owner)
  [ "$(id -u)" -eq 0 ] && user_opt=(--user=root)
  # Temporary tables in a folder of this server's own, not the shared /tmp.
  local tmpdir="$datadir.tmp"
  (umask 077 && mkdir -p "$tmpdir")
  if [ ! -d "$datadir/mysql" ]; then
    (umask 077 && mkdir -p "$datadir")
    # Options on the command line, never through a defaults file: the install script passes
    # a defaults file's path on unquoted, so a folder name with a space would break it.
    mariadb-install-db --no-defaults "${user_opt[@]}" --datadir="$datadir" \
      --auth-root-authentication-method=socket --auth-root-socket-user="$owner" --skip-test-db --tmpdir="$tmpdir" \
      --lower-case-table-names=1 --innodb-log-file-size=8M --innodb-autoextend-increment=4 \
      >"$datadir.install.log" 2>&1 ||
      { cat "$datadir.install.log"; return 1; }
  fi
  chmod 700 "$datadir" "$(dirname "$socket")"
  local net_opts=(--skip-networking)
  [ "$port" != 0 ] && net_opts=(--port="$port" --bind-address=127.0.0.1)
  mariadbd --no-defaults "${user_opt[@]}" --datadir="$datadir" --socket="$socket" "${net_opts[@]}" \
    --pid-file="$datadir/mariadbd.pid" --log-error="$datadir/mariadbd.err" --tmpdir="$tmpdir" \
    --lower-case-table-names=1 --default-storage-engine=InnoDB --sql-mode=NO_ENGINE_SUBSTITUTION \
    --character-set-server=utf8mb4 --collation-server=utf8mb4_general_ci --skip-name-resolve \
    --innodb-buffer-pool-size=256M --innodb-log-file-size=8M --innodb-flush-log-at-trx-commit=2 \
    --max-connections=500 --open-files-limit=4096 \
    --innodb-stats-persistent=OFF \
    >/dev/null 2>&1 &
  local i
  for i in $(seq 1 150); do
    if mariadb-admin --no-defaults --socket="$socket" -u"$owner" ping >/dev/null 2>&1; then
      return 0
    fi
    sleep 0.2
  done
  echo "MariaDB did not start; its log:" >&2
  tail -n 30 "$datadir/mariadbd.err" >&2 || true
  return 1
}

private_server_sql() {
  local socket=$1 sql=$2
  mariadb --no-defaults --socket="$socket" -u"$(private_server_owner)" -e "$sql"
}

private_server_stop() {
  local datadir=$1 socket=$2
  mariadb-admin --no-defaults --socket="$socket" -u"$(private_server_owner)" shutdown >/dev/null 2>&1 || true
  if [ -f "$datadir/mariadbd.pid" ]; then
    kill "$(cat "$datadir/mariadbd.pid")" 2>/dev/null || true
  fi
}
