# A VNC client of scripts/run.sh's own that stays connected for the run and
# asks for no picture. The VNC server compares its copy of the screen with
# the display only while a client is connected; without one the copy ages,
# and a viewer that connects then is shown the old picture first (a viewer
# that takes one picture and leaves, only that). Held by this client, the
# copy follows the display at every moment.
#
# It listens on a free port of 127.0.0.1, names the port on its output, and
# takes the one connection the server makes to it (a reverse connection,
# which needs no password: only the server, started after it with that port,
# connects there). It ends when the server closes the connection.
import socket
import struct
import sys

lauscher = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
lauscher.bind(('127.0.0.1', 0))
lauscher.listen(1)
print(lauscher.getsockname()[1], flush=True)
verbindung, _ = lauscher.accept()
lauscher.close()


def lies(n):
    daten = b''
    while len(daten) < n:
        teil = verbindung.recv(n - len(daten))
        if not teil:
            sys.exit(0)
        daten += teil
    return daten


lies(12)
verbindung.sendall(b'RFB 003.008\n')
arten = lies(lies(1)[0])
if 1 not in arten:
    sys.exit('the VNC server offers no connection without a password: ' + repr(list(arten)))
verbindung.sendall(b'\x01')
if struct.unpack('!I', lies(4))[0] != 0:
    sys.exit('the VNC server refused the connection')
# Shared, so that no viewer ends it; then the server's description.
verbindung.sendall(b'\x01')
kopf = lies(24)
lies(struct.unpack('!I', kopf[20:24])[0])
# What the server sends unasked (a bell, the clipboard's text) is read and
# dropped until it closes the connection.
while verbindung.recv(65536):
    pass
