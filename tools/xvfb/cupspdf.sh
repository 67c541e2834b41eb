# A private CUPS server with one CUPS-PDF printer, for the smoke tests that
# print (source it after labdrive.sh). Everything lives in one folder: the
# configuration, the spool, the logs, the socket the programs reach it by
# (CUPS_SERVER=$CUPSPDF_SOCKET) and the PDF files CUPS-PDF writes, so runs in
# parallel never meet. CUPS-PDF reads its settings only from
# /etc/cups/cups-pdf.conf; the server runs in a mount namespace of its own
# where a private copy is bound over that file. Needs the super-user, as the
# CUPS-PDF backend does.
#   cupspdf_start            starts the server, adds the printer "ReportPDF"
#   cupspdf_wait_output SECS prints the path of the first PDF written
#   cupspdf_stop             stops the server

CUPSPDF_DIR=""
CUPSPDF_SOCKET=""
CUPSPDF_PID=""

cupspdf_start() {
    # its own folder, open to the filters' user (lp) on the way in; a short
    # path, as a socket's name has at most 107 bytes
    CUPSPDF_DIR=$(mktemp -d /tmp/cupspdf.XXXXXX)
    local d=$CUPSPDF_DIR
    command -v cupsd >/dev/null || { echo "cupsd (cups) is not installed" >&2; return 1; }
    [[ -x /usr/lib/cups/backend/cups-pdf ]] || { echo "printer-driver-cups-pdf is not installed" >&2; return 1; }
    [[ $(id -u) -eq 0 ]] || { echo "the CUPS-PDF backend needs the super-user" >&2; return 1; }
    mkdir -p "$d"/{etc/ppd,etc/ssl,spool/tmp,cache,state/certs,log,out,pdfspool}
    chmod 0755 "$d" "$d/out"
    chmod 1777 "$d/spool/tmp" "$d/pdfspool"
    CUPSPDF_SOCKET=$d/cups.sock
    cat >"$d/cupsd.conf" <<EOF
Listen $CUPSPDF_SOCKET
LogLevel info
Browsing No
BrowseLocalProtocols none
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
    Order allow,deny
    Allow all
  </Limit>
</Policy>
EOF
    cat >"$d/cups-files.conf" <<EOF
ServerRoot $d/etc
RequestRoot $d/spool
TempDir $d/spool/tmp
CacheDir $d/cache
StateDir $d/state
AccessLog $d/log/access_log
ErrorLog $d/log/error_log
PageLog $d/log/page_log
Printcap $d/etc/printcap
ServerBin /usr/lib/cups
DataDir /usr/share/cups
EOF
    cat >"$d/cups-pdf.conf" <<EOF
Out $d/out
AnonDirName $d/out
Spool $d/pdfspool
Log $d/log
UserUMask 0022
Grp root
EOF
    unshare --mount --propagation private sh -c \
        'mount --bind "$1/cups-pdf.conf" /etc/cups/cups-pdf.conf && exec cupsd -f -c "$1/cupsd.conf" -s "$1/cups-files.conf"' \
        cupsd "$d" >"$d/log/cupsd.out" 2>&1 &
    CUPSPDF_PID=$!
    # stopped and removed however the script ends
    trap 'cupspdf_stop; lab_cleanup' EXIT
    local _
    for _ in $(seq 1 100); do
        [[ -S $CUPSPDF_SOCKET ]] && break
        kill -0 "$CUPSPDF_PID" 2>/dev/null || { cat "$d/log/cupsd.out" >&2; return 1; }
        sleep 0.1
    done
    [[ -S $CUPSPDF_SOCKET ]] || return 1
    lpadmin -h "$CUPSPDF_SOCKET" -p ReportPDF -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd || return 1
    lpadmin -h "$CUPSPDF_SOCKET" -d ReportPDF || return 1
}

cupspdf_wait_output() {
    local _ f size=-1 now
    for _ in $(seq 1 $(($1 * 5))); do
        f=$(find "$CUPSPDF_DIR/out" -name '*.pdf' -size +0 2>/dev/null | head -n 1)
        if [[ -n $f ]]; then
            # Ghostscript writes it under its final name: done once its
            # size holds and CUPS-PDF's log says so
            now=$(stat -c %s "$f")
            if [[ $now -eq $size ]] && grep -qs "PDF creation successfully finished" "$CUPSPDF_DIR"/log/cups-pdf*_log; then
                echo "$f"
                return 0
            fi
            size=$now
        fi
        sleep 0.2
    done
    echo "--- CUPS's logs:" >&2
    tail -n 30 "$CUPSPDF_DIR/log/error_log" "$CUPSPDF_DIR"/log/cups-pdf*_log >&2 2>/dev/null || true
    return 1
}

cupspdf_stop() {
    if [[ -n $CUPSPDF_PID ]] && kill -0 "$CUPSPDF_PID" 2>/dev/null; then
        kill "$CUPSPDF_PID" 2>/dev/null || true
        wait "$CUPSPDF_PID" 2>/dev/null || true
    fi
    CUPSPDF_PID=""
    [[ -n $CUPSPDF_DIR ]] && rm -rf "$CUPSPDF_DIR"
    CUPSPDF_DIR=""
    return 0
}
