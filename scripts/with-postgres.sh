#!/usr/bin/env bash
# Runs a command beside a private PostgreSQL on loopback, which is removed afterwards: with-postgres.sh COMMAND...
# The command finds the server in QM_TEST_SERVER, QM_TEST_USER, QM_TEST_PASSWORD and PGPORT, and PostgreSQL's ODBC
# driver under the name "SQL SERVER", so that the application's own way of logging in reaches it.
set -euo pipefail

tools=$(find /usr/lib/postgresql -maxdepth 2 -name bin | sort -V | tail -n 1)
folder=$(mktemp -d)

# PostgreSQL refuses to run as root.
as_owner() {
    if ((EUID == 0)); then (cd "$folder" && runuser -u postgres -- "$@"); else "$@"; fi
}

stop() {
    [[ ! -f $folder/data/postmaster.pid ]] || as_owner "$tools/pg_ctl" stop -s -D "$folder/data" -m immediate
    rm -rf "$folder"
}
trap stop EXIT

start() {
    as_owner "$tools/pg_ctl" start -s -w -D "$folder/data" -l "$folder/log" -o "-p $1 -k '' -h 127.0.0.1 \
        -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=300" 2>/dev/null
}

export QM_TEST_SERVER=127.0.0.1 QM_TEST_USER=tester ODBCSYSINI=$folder PGPORT PGSSLMODE=disable PGGSSENCMODE=disable
QM_TEST_PASSWORD=$(od -An -N12 -tx1 /dev/urandom | tr -d ' ')
export QM_TEST_PASSWORD
echo "$QM_TEST_PASSWORD" >"$folder/password"
printf '[SQL SERVER]\nDriver=psqlodbcw.so\nDontDLClose=1\n' >"$folder/odbcinst.ini"
((EUID != 0)) || chown -R postgres "$folder"

as_owner "$tools/initdb" -D "$folder/data" -U "$QM_TEST_USER" --pwfile "$folder/password" --auth md5 \
    --encoding UTF8 --locale C --no-sync >/dev/null

for _ in {1..10}; do
    PGPORT=$((20000 + RANDOM % 10000))
    if start "$PGPORT"; then
        "$@"
        exit
    fi
done
cat "$folder/log" >&2
exit 1
