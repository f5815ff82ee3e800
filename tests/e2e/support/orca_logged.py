"""Starts the installed Orca (/usr/bin/orca) with its debug log written line by
line into argv[1]: a script follows the log while Orca runs, and an Orca that
must be killed at the end (it often does not end on SIGTERM under Xvfb) loses
nothing of it. The other arguments go to Orca. This is what "orca
--debug-file" sets up, with a line-buffered file instead of a block-buffered one."""
import runpy
import sys

from orca import debug

log = sys.argv.pop(1)
debug.debugLevel = debug.LEVEL_ALL
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(log, "w", buffering=1)
sys.argv[0] = "/usr/bin/orca"
runpy.run_path("/usr/bin/orca", run_name="__main__")
