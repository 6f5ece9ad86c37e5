"""vexo.agent over SSH against a fleet on this machine: each host a mount, PID and UTS namespace
with its own /run, its own endpoint directory, its own reference agent and its own sshd on a
loopback address 127.0.0.x; ansible-playbook (ansible-core) as the controller.

Needs root (namespaces, mounts). The environment names the programs and the places:
VEXOCTL, VEXO_AGENT_SIM, VEXO_BUILT_IN_PIPE_DIR (vexoctl's endpoint directory, over which each
host mounts its own), VEXO_COLLECTIONS (a folder holding ansible_collections/vexo/agent) and
VEXO_FLEET_WORK (a folder of the build tree for the keys, configurations and logs, made anew).
Every process and namespace it makes ends with the test, whatever happens; the keys are removed.
"""

import json
import os
import shutil
import signal
import socket
import subprocess
import sys
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
VEXOCTL = os.path.abspath(os.environ.get("VEXOCTL", "vexoctl"))
AGENT = os.path.abspath(os.environ.get("VEXO_AGENT_SIM", "vexo-agent-sim"))
PIPE_DIR = os.environ.get("VEXO_BUILT_IN_PIPE_DIR", "/run/vexo")
COLLECTIONS = os.path.abspath(os.environ.get("VEXO_COLLECTIONS", os.path.join(HERE, "..")))
WORK = os.path.abspath(os.environ.get("VEXO_FLEET_WORK", os.path.join(HERE, "fleet-work")))
HOSTS = int(os.environ.get("VEXO_FLEET_HOSTS", "5"))
# Without pipelining a module runs on a terminal, which hangs up when the controller goes away;
# with it, on pipes: the test runs either way (VEXO_FLEET_PIPELINING).
PIPELINING = os.environ.get("VEXO_FLEET_PIPELINING", "True")
TIMEOUT = 120

# The settings every step converges to; the same in other forms; the agent's defaults.
CONVERGED = {"daytime_sleep": "20m", "nighttime_sleep": "2h", "dusk": "21:30", "dawn": "06:45",
             "remote_wake": True}
CONVERGED_AS_READ = {"daytime_sleep": 1200, "nighttime_sleep": 7200, "dusk": "21:30", "dawn": "06:45",
                     "remote_wake": True}
OTHER_FORMS = {"daytime_sleep": 1200, "nighttime_sleep": "7200s", "dusk": 1290, "dawn": "6:45",
               "remote_wake": True}
DEFAULTS = {"daytime_sleep": 900, "nighttime_sleep": 3600, "dusk": "22:00", "dawn": "06:30",
            "remote_wake": False}

MISSING = [program for program in ("unshare", "nsenter", "setpriv", "ssh", "ssh-keygen", "ansible-playbook",
                                   "ansible-galaxy") if shutil.which(program) is None]
if not os.path.exists("/usr/sbin/sshd"):
    MISSING.append("/usr/sbin/sshd")


def wait_until(condition, what, timeout=TIMEOUT):
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(0.01)


def free_port(addresses):
    """A TCP port free on every address."""
    for _ in range(100):
        with socket.socket() as probe:
            probe.bind((addresses[0], 0))
            port = probe.getsockname()[1]
        try:
            for address in addresses:
                with socket.socket() as probe:
                    probe.bind((address, port))
            return port
        except OSError:
            continue
    raise RuntimeError("no port free on every address")


def children_of(pid):
    try:
        with open("/proc/%d/task/%d/children" % (pid, pid)) as file:
            return [int(child) for child in file.read().split()]
    except OSError:
        return []


class Host:
    """One namespaced host: its init (a shell, PID 1 of the namespace) runs sshd; agents are
    started into it with nsenter."""

    def __init__(self, index, port):
        self.name = "vexo%d" % index
        self.address = "127.0.0.%d" % (10 + index)
        self.port = port
        self.dir = os.path.join(WORK, self.name)
        os.makedirs(self.dir)
        os.makedirs(PIPE_DIR, exist_ok=True)
        with open(os.path.join(self.dir, "sshd_config"), "w") as file:
            file.write("\n".join([
                "ListenAddress %s:%d" % (self.address, port),
                "HostKey %s" % os.path.join(WORK, "host_key"),
                "AuthorizedKeysFile %s" % os.path.join(WORK, "id.pub"),
                "PermitRootLogin prohibit-password", "PasswordAuthentication no",
                "KbdInteractiveAuthentication no", "UsePAM no", "StrictModes no", "PidFile none",
                "PrintMotd no", "LogLevel ERROR", ""]))
        script = "\n".join([
            "set -e", "hostname %s" % self.name,
            "mount -t tmpfs -o mode=0755 vexo-run /run", "mkdir -p /run/sshd",
            "mount -t tmpfs -o mode=0755 vexo-endpoint %s" % PIPE_DIR,
            "/usr/sbin/sshd -D -e -f %s/sshd_config &" % self.dir, "wait"])
        self.script = script
        self.process = None
        self.agent = None

    def start(self):
        self.log = open(os.path.join(self.dir, "host.log"), "w")
        script = self.script
        self.process = subprocess.Popen(
            ["unshare", "--mount", "--pid", "--uts", "--fork", "--kill-child", "--mount-proc",
             "--propagation", "private", "sh", "-c", script], stdout=self.log, stderr=self.log)
        wait_until(lambda: self.listening(check_only=True) or children_of(self.process.pid),
                   "the namespace of " + self.name, 30)
        self.init = children_of(self.process.pid)[0]
        wait_until(self.listening, "sshd of " + self.name, 30)

    def listening(self, check_only=False):
        if self.process.poll() is not None:
            with open(self.log.name) as log:
                raise AssertionError("%s ended: %s" % (self.name, log.read()))
        if check_only:
            return False
        with socket.socket() as probe:
            return probe.connect_ex((self.address, self.port)) == 0

    def inside(self, *command):
        return ["nsenter", "--target", str(self.init), "--mount", "--pid", "--uts", "--"] + list(command)

    def run(self, *command, **options):
        return subprocess.run(self.inside(*command), capture_output=True, text=True, timeout=TIMEOUT, **options)

    def start_agent(self, *command, user=None):
        """The reference agent by default; under `user` with its endpoint directory handed to it."""
        self.stop_agent()
        command = list(command) or [AGENT, "--verbose"]
        # The files of an agent under another account are not the next one's.
        subprocess.run(self.inside("rm", "-f", os.path.join(PIPE_DIR, "vexoConfigPipe.lock")), check=True)
        if user is not None:
            subprocess.run(self.inside("chown", user, PIPE_DIR), check=True)
            command = ["setpriv", "--reuid", user, "--regid", "nogroup", "--clear-groups"] + command
        else:
            subprocess.run(self.inside("chown", "root", PIPE_DIR), check=True)
        self.agent_log = open(os.path.join(self.dir, "agent.log"), "a")
        self.agent = subprocess.Popen(self.inside(*command), stdout=subprocess.PIPE, stderr=self.agent_log,
                                      text=True)
        line = self.agent.stdout.readline()
        if "serving" not in line:
            raise AssertionError("the agent of %s did not start: %r" % (self.name, line))

    def stop_agent(self):
        if self.agent is None:
            return
        for child in children_of(self.agent.pid):
            os.kill(child, signal.SIGTERM)
        self.agent.wait(TIMEOUT)
        self.agent.stdout.close()
        self.agent_log.close()
        self.agent = None

    def puts(self):
        with open(os.path.join(self.dir, "agent.log")) as file:
            return [line for line in file if ": PUT " in line]

    def settings(self):
        result = self.run(VEXOCTL, "get", "daytime-sleep", "nighttime-sleep", "dusk", "dawn", "remote-wake",
                          "--json")
        if result.returncode != 0:
            raise AssertionError("%s: vexoctl get: %s" % (self.name, result.stderr))
        return json.loads(result.stdout)

    def vexoctl_running(self):
        """A vexoctl of this host still runs (the PID namespace's processes, as the host sees them)."""
        pending = [self.init]
        while pending:
            pid = pending.pop()
            try:
                if os.path.realpath("/proc/%d/exe" % pid) == os.path.realpath(VEXOCTL):
                    return True
            except OSError:
                pass
            pending.extend(children_of(pid))
        return False

    def end(self):
        if self.process is None:
            return
        if self.agent is not None:
            self.agent.stdout.close()
            self.agent_log.close()
        if self.process.poll() is None:
            self.process.kill()  # --kill-child: the namespace's init, and so every process in it, ends
        self.process.wait(TIMEOUT)
        if self.agent is not None:
            self.agent.wait(TIMEOUT)
        self.log.close()


@unittest.skipUnless(os.geteuid() == 0, "needs root: it makes mount, PID and UTS namespaces and mounts in them")
@unittest.skipIf(MISSING, "needs %s" % ", ".join(MISSING))
class Fleet(unittest.TestCase):
    """The steps run in their order, each on the state the one before left."""

    @classmethod
    def setUpClass(cls):
        shutil.rmtree(WORK, ignore_errors=True)
        os.makedirs(WORK)
        cls.hosts = []
        cls.control = None
        cls.addClassCleanup(cls.end_fleet)
        for name in ("id", "host_key"):
            subprocess.run(["ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-C", "vexo fleet test", "-f",
                            os.path.join(WORK, name)], check=True)
        # ssh's control sockets need a short path.
        cls.control = subprocess.run(["mktemp", "-d", "/tmp/vexo-fleet-XXXXXX"], capture_output=True, text=True,
                                     check=True).stdout.strip()
        addresses = ["127.0.0.%d" % (10 + index) for index in range(1, HOSTS + 1)]
        port = free_port(addresses)
        for index in range(1, HOSTS + 1):
            host = Host(index, port)
            cls.hosts.append(host)
            host.start()
            host.start_agent()
        with open(os.path.join(WORK, "inventory.ini"), "w") as file:
            file.write("[fleet]\n")
            for host in cls.hosts:
                file.write("%s ansible_host=%s\n" % (host.name, host.address))
            file.write("[fleet:vars]\nansible_port=%d\nansible_user=root\nansible_ssh_private_key_file=%s\n"
                       "ansible_python_interpreter=/usr/bin/python3\nvexoctl_path=%s\n"
                       % (port, os.path.join(WORK, "id"), VEXOCTL))
        with open(os.path.join(WORK, "ansible.cfg"), "w") as file:
            file.write("\n".join([
                "[defaults]", "inventory = %s/inventory.ini" % WORK, "collections_path = %s" % COLLECTIONS,
                "stdout_callback = fleet_results", "callback_plugins = %s" % os.path.join(HERE, "callback_plugins"),
                "forks = 10", "retry_files_enabled = False",
                "remote_tmp = /run/ansible-tmp", "local_tmp = %s/local-tmp" % WORK,
                "[ssh_connection]",
                "ssh_args = -o ControlMaster=auto -o ControlPersist=30s -o UserKnownHostsFile=%s/known_hosts "
                "-o StrictHostKeyChecking=accept-new -o IdentitiesOnly=yes" % WORK,
                "control_path_dir = %s" % cls.control, "pipelining = %s" % PIPELINING, ""]))
        with open(os.path.join(WORK, "converge.yml"), "w") as file:
            file.write("- hosts: fleet\n  gather_facts: false\n  tasks:\n"
                       "    - name: Converge the agent\n      vexo.agent.settings:\n"
                       "        settings: \"{{ vexo_settings }}\"\n        vexoctl: \"{{ vexoctl_path }}\"\n"
                       "    - name: Read the agent\n      vexo.agent.info:\n"
                       "        vexoctl: \"{{ vexoctl_path }}\"\n")

    @classmethod
    def end_fleet(cls):
        for host in cls.hosts:
            host.end()
        if cls.control:
            # The control masters lost their servers with the hosts; any left is ended.
            for host in cls.hosts:
                subprocess.run(["ssh", "-o", "ControlPath=%s/%%C" % cls.control, "-O", "exit", host.address],
                               capture_output=True, timeout=TIMEOUT)
            shutil.rmtree(cls.control, ignore_errors=True)
        for name in ("id", "id.pub", "host_key", "host_key.pub"):
            path = os.path.join(WORK, name)
            if os.path.exists(path):
                os.unlink(path)

    def playbook(self, settings, *options, background=False):
        """ansible-playbook over the fleet; (exit status, per host the result of each task, seconds)."""
        with open(os.path.join(WORK, "vars.json"), "w") as file:
            json.dump({"vexo_settings": settings}, file)
        command = ["ansible-playbook", os.path.join(WORK, "converge.yml"), "-e", "@" + os.path.join(WORK, "vars.json")]
        env = dict(os.environ, ANSIBLE_CONFIG=os.path.join(WORK, "ansible.cfg"), ANSIBLE_NOCOLOR="1")
        started = time.monotonic()
        process = subprocess.Popen(command + list(options), stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                   text=True, env=env, start_new_session=True)
        if background:
            return process
        stdout, stderr = process.communicate(timeout=TIMEOUT)
        seconds = time.monotonic() - started
        try:
            output = json.loads(stdout)
        except ValueError:
            raise AssertionError("ansible-playbook wrote no JSON: %s %s" % (stdout, stderr))
        tasks = output["plays"][0]["tasks"]
        results = dict((host.name, [task["hosts"].get(host.name) for task in tasks]) for host in self.hosts)
        return process.returncode, results, seconds

    def report(self, what, seconds):
        sys.stderr.write("\n%s over %d hosts: %.2f s\n" % (what, len(self.hosts), seconds))

    def test_1_converges_and_a_second_run_changes_nothing(self):
        code, results, seconds = self.playbook(CONVERGED)
        self.assertEqual(code, 0, results)
        self.report("a converging run", seconds)
        for host in self.hosts:
            converged, read = results[host.name]
            self.assertTrue(converged["changed"], converged)
            self.assertEqual(set(converged["settings"]), set(CONVERGED))
            self.assertEqual(dict((key, value["new"]) for key, value in converged["settings"].items()),
                             CONVERGED_AS_READ)
            self.assertTrue(read["reachable"])
            self.assertEqual(read["status"]["settings"]["dusk"], "21:30")
            self.assertEqual(host.settings(), CONVERGED_AS_READ)
        puts = [len(host.puts()) for host in self.hosts]
        code, results, seconds = self.playbook(CONVERGED)
        self.assertEqual(code, 0, results)
        self.report("a run that changes nothing", seconds)
        for host in self.hosts:
            converged = results[host.name][0]
            self.assertFalse(converged["changed"], converged)
            self.assertTrue(all(value["outcome"] == "unchanged" for value in converged["settings"].values()))
        self.assertEqual([len(host.puts()) for host in self.hosts], puts, "no put was sent")

    def test_2_check_mode_with_diff_changes_nothing(self):
        wanted = dict(CONVERGED, dusk="20:00", remote_wake=False)
        puts = [len(host.puts()) for host in self.hosts]
        code, results, _ = self.playbook(wanted, "--check", "--diff")
        self.assertEqual(code, 0, results)
        for host in self.hosts:
            checked = results[host.name][0]
            self.assertTrue(checked["changed"], checked)
            self.assertEqual(checked["diff"]["before"]["dusk"], "21:30")
            self.assertEqual(checked["diff"]["after"]["dusk"], "20:00")
            self.assertEqual(checked["settings"]["dawn"]["outcome"], "unchanged")
            self.assertEqual(checked["settings"]["remote_wake"]["outcome"], "would_change")
            self.assertEqual(host.settings(), CONVERGED_AS_READ)
        self.assertEqual([len(host.puts()) for host in self.hosts], puts, "no put was sent")

    def test_3_the_same_values_in_other_forms_change_nothing(self):
        code, results, _ = self.playbook(OTHER_FORMS)
        self.assertEqual(code, 0, results)
        for host in self.hosts:
            self.assertFalse(results[host.name][0]["changed"], results[host.name][0])

    def test_4_a_stopped_agent_and_one_under_nobody_fail_with_their_reason(self):
        stopped, impostor = self.hosts[0], self.hosts[1]
        # nobody needs the way to the agent's program and to the endpoint directory: a build
        # tree under a folder of root's alone (mktemp -d) gives none.
        reachable = subprocess.run(
            ["setpriv", "--reuid", "nobody", "--regid", "nogroup", "--clear-groups", "sh", "-c",
             'test -x "$1" && cd "$2"', "sh", AGENT, os.path.dirname(PIPE_DIR)],
            capture_output=True).returncode == 0
        if not reachable:
            print("\nthe agent under nobody is left out: nobody cannot reach %s" % AGENT, file=sys.stderr)
        failing = [(stopped, "absent")] + ([(impostor, "untrusted")] if reachable else [])
        try:
            stopped.stop_agent()
            if reachable:
                impostor.start_agent(user="nobody")
            code, results, _ = self.playbook(dict(CONVERGED, dusk="20:30"))
            self.assertNotEqual(code, 0)
            for host, reason in failing:
                failed, read = results[host.name]
                self.assertTrue(failed["failed"], failed)
                self.assertEqual(failed["reason"], reason, failed)
                self.assertIsNone(read, "a failed host runs no further task")
            if reachable:
                self.assertEqual(results[impostor.name][0]["account"], "nobody (uid 65534)")
            self.assertTrue(results[stopped.name][0]["msg"].startswith("no agent: nothing serves"))
            for host in self.hosts[len(failing):]:
                converged, read = results[host.name]
                self.assertTrue(converged["changed"] and not converged.get("failed"), converged)
                self.assertEqual(host.settings()["dusk"], "20:30")
        finally:
            stopped.start_agent()
            impostor.start_agent()

    def test_5_a_refused_value_puts_back_every_change(self):
        before = [host.settings() for host in self.hosts]
        code, results, _ = self.playbook({"daytime_sleep": "25m", "nighttime_sleep": 30})
        self.assertNotEqual(code, 0)
        for host, held in zip(self.hosts, before):
            refused = results[host.name][0]
            self.assertTrue(refused["failed"], refused)
            self.assertNotIn("reason", refused)
            self.assertFalse(refused["changed"])
            self.assertEqual(refused["settings"]["daytime_sleep"]["outcome"],
                             "restored" if held["daytime_sleep"] != 1500 else "unchanged")
            self.assertEqual(refused["settings"]["nighttime_sleep"]["outcome"], "refused")
            self.assertEqual(host.settings(), held)

    def test_6_an_interrupted_controller_leaves_every_host_all_or_nothing(self):
        # Agents that hold the put of dawn, the last of the three, until the test lets them go.
        held = self.hosts[:3]
        for host in held:
            host.start_agent("/usr/bin/python3", os.path.join(HERE, "held_agent.py"),
                             os.path.join(PIPE_DIR, "vexoConfigPipe"), host.dir)
        old = {"daytime_sleep": 900, "dusk": "22:00", "dawn": "06:30"}
        new = {"daytime_sleep": 1800, "dusk": "20:00", "dawn": "05:00"}
        try:
            playbook = self.playbook(new, "--limit", ",".join(host.name for host in held), background=True)
            wait_until(lambda: all(os.path.exists(os.path.join(host.dir, "holding")) for host in held),
                       "every host to hold the put of dawn")
            os.killpg(playbook.pid, signal.SIGINT)  # as Ctrl+C at the controller's terminal does
            playbook.communicate(timeout=TIMEOUT)
            self.assertNotEqual(playbook.returncode, 0)
            for host in held:
                with open(os.path.join(host.dir, "release"), "w"):
                    pass
            for host in held:
                wait_until(lambda: not host.vexoctl_running(), "the import of %s to end" % host.name)
                result = host.run(VEXOCTL, "get", "daytime-sleep", "dusk", "dawn", "--json")
                self.assertEqual(result.returncode, 0, result.stderr)
                held_now = json.loads(result.stdout)
                self.assertIn(held_now, (old, new), host.name)
                sys.stderr.write("\n%s after the interrupt: %s\n" % (host.name, "all" if held_now == new else "nothing"))
        finally:
            for host in held:
                host.start_agent()


if __name__ == "__main__":
    unittest.main()
