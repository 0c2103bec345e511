#!/usr/bin/python3
"""Runs a program of another architecture under qemu-user: qemu-user-run.py QEMU PROGRAM ARGS...

qemu-user 7.2 refuses clone(2) with CLONE_PIDFD (EINVAL), yet passes waitid(P_PIDFD) on to
the host kernel, which supports it. Qt's QProcess takes that waitid answer as the sign that
pidfd clones work, and every child start then fails. Here waitid(P_PIDFD) answers EINVAL, as a
kernel without pidfds would, so the emulated program starts its children by a plain fork.
The filter passes to every process started from here, the emulated programs' children too.
"""
import errno
import os
import sys

import seccomp

P_PIDFD = 3

if len(sys.argv) < 3:
    sys.exit("usage: qemu-user-run.py QEMU PROGRAM [ARGUMENT...]")
syscalls = seccomp.SyscallFilter(defaction=seccomp.ALLOW)
syscalls.add_rule(seccomp.ERRNO(errno.EINVAL), "waitid", seccomp.Arg(0, seccomp.EQ, P_PIDFD))
syscalls.load()
os.execvp(sys.argv[1], sys.argv[1:])
