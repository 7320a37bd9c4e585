#!/usr/bin/env bash
# The backend program as an operator runs it: a certificate, a server on a free port that
# stops on SIGTERM, then figures, an export and pruning of what the server stored.
set -euo pipefail
backend="$1"
dir="$2/backend-cli"
rm -rf "$dir"
mkdir -p "$dir"
fail() { echo "FAIL: $*"; exit 1; }

"$backend" make-cert --cert "$dir/cert.pem" --key "$dir/key.pem" --days 3 | grep -q "valid for 3 days" || fail "make-cert"
[[ $(stat -c %a "$dir/key.pem") == 600 ]] || fail "the key is readable by others"

# The log exists before the server starts: the background shell opens it only once it runs.
: >"$dir/serve.log"
"$backend" serve --port 0 --db "$dir/b.sqlite3" --cert "$dir/cert.pem" --key "$dir/key.pem" >"$dir/serve.log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null || true' EXIT
port=""
for _ in $(seq 100); do
  port=$(sed -n 's#.*listening on https://127.0.0.1:\([0-9]*\)$#\1#p' "$dir/serve.log")
  [[ -n "$port" ]] && break
  sleep 0.1
done
[[ -n "$port" ]] || { cat "$dir/serve.log"; fail "the server did not say where it listens"; }
url="https://127.0.0.1:$port"
post() { curl -sS --cacert "$dir/cert.pem" -H 'Content-Type: application/json' -d "$2" "$url$1"; }

session=$(post /v1/newSession '{"game_id":"candy","device_unique_identifier":"phone","advertising_id":"38400000-8cf0-11bd-b23e-10b96e40000d"}')
gaid=$(echo "$session" | sed -n 's/.*"gaid":"\([0-9a-f]*\)".*/\1/p')
seid=$(echo "$session" | sed -n 's/.*"seid":"\([0-9a-f]*\)".*/\1/p')
[[ -n "$gaid" && -n "$seid" ]] || fail "no session: $session"
[[ $(post /v1/customEvent "{\"gaid\":\"$gaid\",\"seid\":\"$seid\",\"event_name\":\"z_level_start\",\"event_data\":\"{\\\"value\\\":3.0}\"}") == "{}" ]] ||
  fail "the event was refused"
grep -q "38400000" "$dir/serve.log" && fail "the advertising id reached the log"

kill -TERM $server
wait $server || fail "the server did not stop cleanly on SIGTERM"
trap - EXIT

stats=$("$backend" stats --db "$dir/b.sqlite3")
echo "$stats" | grep -qx "sessions: 1" || fail "stats: $stats"
echo "$stats" | grep -qx "  z_level_start: 1" || fail "stats: $stats"

"$backend" export --db "$dir/b.sqlite3" --csv "$dir/events.csv"
head -1 "$dir/events.csv" | grep -q "^id,received_at,gaid,seid,name,data" || fail "the export's header"
grep -qF 'z_level_start,"{""value"":3.0}"' "$dir/events.csv" || fail "the export's row: $(cat "$dir/events.csv")"

"$backend" prune --db "$dir/b.sqlite3" --older-than 1 | grep -q "removed 0 rows" || fail "prune removed recent rows"
sleep 1.1
"$backend" prune --db "$dir/b.sqlite3" --older-than 0 | grep -q "removed 2 rows" || fail "prune kept old rows"

if out=$("$backend" stats --db "$dir/missing/none.sqlite3" 2>&1); then fail "a database that cannot be opened passed"; fi
[[ $(echo "$out" | wc -l) -eq 1 ]] || fail "more than one line: $out"
echo "backend CLI passed"
