// The exception of the session's operations: the status of the operation
// that failed.
using System;

namespace Vexo
{
    /// <summary>An operation of an <see cref="AgentSession"/> that did not return 0.</summary>
    public class VexoException : Exception
    {
        /// <summary>An exception for the status an operation returned.</summary>
        /// <param name="status">The status, a <see cref="VEXO_CONFIG_STATUS"/> value.</param>
        /// <param name="operation">The name of the static operation that returned it.</param>
        public VexoException(uint status, string operation)
            : base(operation + " returned " + Name((VEXO_CONFIG_STATUS)status) + " (" + status + ")")
        {
            Status = (VEXO_CONFIG_STATUS)status;
            Operation = operation;
        }

        /// <summary>An exception with a message of the caller's.</summary>
        /// <param name="status">The status.</param>
        /// <param name="operation">The name of the operation.</param>
        /// <param name="message">The message.</param>
        /// <param name="innerException">The exception that caused it, or null.</param>
        public VexoException(VEXO_CONFIG_STATUS status, string operation, string message, Exception? innerException = null)
            : base(message, innerException)
        {
            Status = status;
            Operation = operation;
        }

        /// <summary>The status the operation returned; never <see cref="VEXO_CONFIG_STATUS.VEXO_CONFIG_STATUS_OK"/>.</summary>
        public VEXO_CONFIG_STATUS Status { get; }

        /// <summary>The name of the static operation of <see cref="AgentConnect"/> that returned it, as <c>vexoGetDuskMinutesChecked</c>.</summary>
        public string Operation { get; }

        private static string Name(VEXO_CONFIG_STATUS status)
        {
            string name = status.ToString();
            return name.StartsWith("VEXO_", StringComparison.Ordinal) ? name : "status";
        }
    }
}
