#!/usr/bin/env bash
# A throwaway PostgreSQL cluster on loopback for the backend's tests.
#
# Sourced (by test.sh), it installs PostgreSQL when missing, starts a cluster in a new folder under /tmp, exports
# GLOPTRIX_TEST_POSTGRES (the address of its administrator, postgresql://gloptrix_admin@127.0.0.1:PORT) and
# GLOPTRIX_TEST_POSTGRES_DATA (its folder), and stops and removes it when the shell exits. Run with "restart" or
# "stop", it acts on the cluster those variables name. The cluster trusts loopback logins: it holds nothing but tests.
# postgres refuses to run as root, so under root the cluster belongs to the user nobody.

gloptrix_pg_bin() {
    local folder
    folder=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
    [ -n "$folder" ] || { echo "postgres-test-cluster: PostgreSQL's server programs are not installed" >&2; return 1; }
    echo "$folder"
}

# Runs a server program as the cluster's owner.
gloptrix_pg_as_owner() {
    if [ "$(id -u)" -eq 0 ]; then
        # nobody may not enter the folder this runs in.
        (cd /tmp && runuser -u nobody -- "$@")
    else
        "$@"
    fi
}

gloptrix_pg_free_port() {
    local port
    for port in $(shuf -i 40000-59999 -n 50); do
        if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
            echo "$port"
            return 0
        fi
    done
    echo "postgres-test-cluster: no free port found" >&2
    return 1
}

gloptrix_pg_ctl() {
    local bin
    bin=$(gloptrix_pg_bin) || return 1
    gloptrix_pg_as_owner "$bin/pg_ctl" -D "$GLOPTRIX_TEST_POSTGRES_DATA" -l "$GLOPTRIX_TEST_POSTGRES_DATA/server.log" \
        -w -t 120 "$@" >/dev/null
}

gloptrix_pg_stop() {
    [ -n "${GLOPTRIX_TEST_POSTGRES_DATA:-}" ] && [ -d "$GLOPTRIX_TEST_POSTGRES_DATA" ] || return 0
    gloptrix_pg_ctl stop -m fast || true
    rm -rf "$GLOPTRIX_TEST_POSTGRES_DATA"
}

gloptrix_pg_start() {
    if declare -F gloptrix_install_packages >/dev/null; then
        gloptrix_install_packages postgresql
    fi
    local bin port data
    bin=$(gloptrix_pg_bin) || return 1
    port=$(gloptrix_pg_free_port) || return 1
    data=$(mktemp -d /tmp/gloptrix-postgres.XXXXXX)
    [ "$(id -u)" -ne 0 ] || chown nobody "$data"
    chmod 700 "$data"
    gloptrix_pg_as_owner "$bin/initdb" -D "$data" -U gloptrix_admin --auth=trust -E UTF8 --locale=C >/dev/null ||
        { rm -rf "$data"; return 1; }
    cat >>"$data/postgresql.conf" <<EOF
listen_addresses = '127.0.0.1'
port = $port
unix_socket_directories = '$data'
max_connections = 400
# It holds nothing worth a power cut, and each test makes a database of its own.
fsync = off
EOF
    export GLOPTRIX_TEST_POSTGRES_DATA="$data"
    export GLOPTRIX_TEST_POSTGRES="postgresql://gloptrix_admin@127.0.0.1:$port"
    gloptrix_pg_ctl start || { cat "$data/server.log" >&2; gloptrix_pg_stop; return 1; }
    trap gloptrix_pg_stop EXIT
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    set -euo pipefail
    case "${1:-}" in
    restart) gloptrix_pg_ctl restart -m fast ;;
    stop) gloptrix_pg_stop ;;
    *)
        echo "usage: source $0 (starts a cluster for this shell), or $0 restart|stop" >&2
        exit 2
        ;;
    esac
else
    gloptrix_pg_start
fi
