#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for the store tests and the load benchmark.
#   postgres_cluster.sh start DIR   makes a cluster in DIR/cluster on a free port and writes the
#                                   connection text to DIR/conninfo
#   postgres_cluster.sh stop DIR    stops it and removes DIR
# As root the server runs as the `postgres` user; otherwise as the caller.
set -euo pipefail
action="$1"
dir="$2"
bin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)"
[[ -x "$bin/pg_ctl" ]] || { echo "postgres_cluster: no PostgreSQL server installed" >&2; exit 1; }

as_owner() {
  if [[ $(id -u) -eq 0 ]]; then runuser -u postgres -- "$@"; else "$@"; fi
}

case "$action" in
  start)
    "$0" stop "$dir" >/dev/null 2>&1 || true
    mkdir -p "$dir/cluster"
    [[ $(id -u) -eq 0 ]] && chown postgres "$dir" "$dir/cluster"
    # A free port: the system picks one for a socket that is closed right away.
    port="$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
    as_owner "$bin/initdb" -D "$dir/cluster" -A trust -U test --no-sync >"$dir/initdb.log" 2>&1 ||
      { cat "$dir/initdb.log" >&2; exit 1; }
    as_owner "$bin/pg_ctl" -D "$dir/cluster" -w -t 30 -l "$dir/cluster/server.log" \
      -o "-p $port -k $dir -c listen_addresses=127.0.0.1 -c fsync=off" start >/dev/null ||
      { cat "$dir/cluster/server.log" >&2; exit 1; }
    echo "host=127.0.0.1 port=$port user=test dbname=postgres connect_timeout=10" >"$dir/conninfo"
    echo "postgres_cluster: running on 127.0.0.1:$port"
    ;;
  stop)
    if [[ -f "$dir/cluster/postmaster.pid" ]]; then
      as_owner "$bin/pg_ctl" -D "$dir/cluster" -w -t 30 stop -m fast >/dev/null
    fi
    rm -rf "$dir"
    ;;
  *)
    echo "usage: $0 start|stop DIR" >&2
    exit 2
    ;;
esac
