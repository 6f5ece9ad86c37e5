// Record operations, each in record form (the caller's record, byte for byte)
// and object form (a view, converted). A get that does not succeed leaves the
// record or view as it was; every get is a checked read.
namespace Vexo
{
    public static partial class AgentConnect
    {
        // The object forms of the error and cycle getters: nothing is sent for a null view.
        private delegate uint ErrorRead(ref _VEXO_ERROR_DATA record);

        private static uint GetError(ErrorRead read, VEXO_ERROR_DATA_CLR? view)
        {
            if (view == null) return INVALID_PARAMETER;
            NativeLoading.Check();
            var record = new _VEXO_ERROR_DATA();
            uint status = read(ref record);
            if (status == OK) CopyUnmangedToManagedErrorData(view, ref record);
            return status;
        }

        private delegate uint CycleRead(ref _VEXO_CYCLE_DATA record);

        private static uint GetCycle(CycleRead read, VEXO_CYCLE_DATA_CLR? view)
        {
            if (view == null) return INVALID_PARAMETER;
            NativeLoading.Check();
            var record = new _VEXO_CYCLE_DATA();
            uint status = read(ref record);
            if (status == OK) CopyUnmangedToManagedCycleData(view, ref record);
            return status;
        }

        /// <summary>Item 15: reports the mail client's state (a 32-byte request).</summary>
        /// <param name="pOutlookStatus">The record, sent byte for byte, reserved bytes included.</param>
        /// <returns>The agent's status; 1 when the transaction fails.</returns>
        public static uint vexoSetOutlookUpdateStatus(_Vexo_OUTLOOK_UPDATE_DATA pOutlookStatus)
        {
            NativeLoading.Check();
            return NativeMethods.vexo_set_outlook_update_status(ref pOutlookStatus);
        }

        /// <summary>Item 15, object form: reports the mail client's state.</summary>
        /// <param name="outlookData">The view; its booleans are sent as the bytes 1 and 0, the reserved bytes as 0.</param>
        /// <returns>The agent's status; 1 when the transaction fails; 2 for a null view, with nothing sent.</returns>
        public static uint vexoSetOutlookUpdateStatus(VEXO_OUTLOOK_UPDATE_DATA_CLR? outlookData)
        {
            if (outlookData == null) return INVALID_PARAMETER;
            var record = new _Vexo_OUTLOOK_UPDATE_DATA();
            CopyManagedToUnmanagedOutlookData(outlookData, ref record);
            return vexoSetOutlookUpdateStatus(record);
        }

        /// <summary>Item 19: the last error.</summary>
        /// <param name="pErrorData">Receives all 16 bytes of the agent's record, only when the result is 0.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for.</returns>
        public static uint vexoGetLastError(ref _VEXO_ERROR_DATA pErrorData)
        {
            NativeLoading.Check();
            return NativeMethods.vexo_get_last_error(ref pErrorData);
        }

        /// <summary>Item 19, object form: the last error.</summary>
        /// <param name="pErrorData">Receives the converted fields, only when the result is 0.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for; 2 for a null view, with nothing sent.</returns>
        public static uint vexoGetLastError(VEXO_ERROR_DATA_CLR? pErrorData)
        {
            return GetError(NativeMethods.vexo_get_last_error, pErrorData);
        }

        /// <summary>Item 20: the error before the last.</summary>
        /// <param name="pErrorData">Receives all 16 bytes of the agent's record, only when the result is 0.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for.</returns>
        public static uint vexoGetPreviousError(ref _VEXO_ERROR_DATA pErrorData)
        {
            NativeLoading.Check();
            return NativeMethods.vexo_get_previous_error(ref pErrorData);
        }

        /// <summary>Item 20, object form: the error before the last.</summary>
        /// <param name="pErrorData">Receives the converted fields, only when the result is 0.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for; 2 for a null view, with nothing sent.</returns>
        public static uint vexoGetPreviousError(VEXO_ERROR_DATA_CLR? pErrorData)
        {
            return GetError(NativeMethods.vexo_get_previous_error, pErrorData);
        }

        /// <summary>Item 21: the last net detect error.</summary>
        /// <param name="pErrorData">Receives all 16 bytes of the agent's record, only when the result is 0.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for.</returns>
        public static uint vexoGetLastNetDetectError(ref _VEXO_ERROR_DATA pErrorData)
        {
            NativeLoading.Check();
            return NativeMethods.vexo_get_last_net_detect_error(ref pErrorData);
        }

        /// <summary>Item 21, object form: the last net detect error.</summary>
        /// <param name="pErrorData">Receives the converted fields, only when the result is 0.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for; 2 for a null view, with nothing sent.</returns>
        public static uint vexoGetLastNetDetectError(VEXO_ERROR_DATA_CLR? pErrorData)
        {
            return GetError(NativeMethods.vexo_get_last_net_detect_error, pErrorData);
        }

        /// <summary>Item 22: the net detect error before the last.</summary>
        /// <param name="pErrorData">Receives all 16 bytes of the agent's record, only when the result is 0.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for.</returns>
        public static uint vexoGetPreviousNetDetectError(ref _VEXO_ERROR_DATA pErrorData)
        {
            NativeLoading.Check();
            return NativeMethods.vexo_get_previous_net_detect_error(ref pErrorData);
        }

        /// <summary>Item 22, object form: the net detect error before the last.</summary>
        /// <param name="pErrorData">Receives the converted fields, only when the result is 0.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for; 2 for a null view, with nothing sent.</returns>
        public static uint vexoGetPreviousNetDetectError(VEXO_ERROR_DATA_CLR? pErrorData)
        {
            return GetError(NativeMethods.vexo_get_previous_net_detect_error, pErrorData);
        }

        /// <summary>Item 23: the last remote wake error.</summary>
        /// <param name="pErrorData">Receives all 16 bytes of the agent's record, only when the result is 0.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for.</returns>
        public static uint vexoGetLastRemoteWakeError(ref _VEXO_ERROR_DATA pErrorData)
        {
            NativeLoading.Check();
            return NativeMethods.vexo_get_last_remote_wake_error(ref pErrorData);
        }

        /// <summary>Item 23, object form: the last remote wake error.</summary>
        /// <param name="pErrorData">Receives the converted fields, only when the result is 0.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for; 2 for a null view, with nothing sent.</returns>
        public static uint vexoGetLastRemoteWakeError(VEXO_ERROR_DATA_CLR? pErrorData)
        {
            return GetError(NativeMethods.vexo_get_last_remote_wake_error, pErrorData);
        }

        /// <summary>Item 24: the remote wake error before the last.</summary>
        /// <param name="pErrorData">Receives all 16 bytes of the agent's record, only when the result is 0.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for.</returns>
        public static uint vexoGetPreviousRemoteWakeError(ref _VEXO_ERROR_DATA pErrorData)
        {
            NativeLoading.Check();
            return NativeMethods.vexo_get_previous_remote_wake_error(ref pErrorData);
        }

        /// <summary>Item 24, object form: the remote wake error before the last.</summary>
        /// <param name="pErrorData">Receives the converted fields, only when the result is 0.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for; 2 for a null view, with nothing sent.</returns>
        public static uint vexoGetPreviousRemoteWakeError(VEXO_ERROR_DATA_CLR? pErrorData)
        {
            return GetError(NativeMethods.vexo_get_previous_remote_wake_error, pErrorData);
        }

        /// <summary>Item 25: the last periodic wake error.</summary>
        /// <param name="pErrorData">Receives all 16 bytes of the agent's record, only when the result is 0.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for.</returns>
        public static uint vexoGetLastPeriodicWakeError(ref _VEXO_ERROR_DATA pErrorData)
        {
            NativeLoading.Check();
            return NativeMethods.vexo_get_last_periodic_wake_error(ref pErrorData);
        }

        /// <summary>Item 25, object form: the last periodic wake error.</summary>
        /// <param name="pErrorData">Receives the converted fields, only when the result is 0.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for; 2 for a null view, with nothing sent.</returns>
        public static uint vexoGetLastPeriodicWakeError(VEXO_ERROR_DATA_CLR? pErrorData)
        {
            return GetError(NativeMethods.vexo_get_last_periodic_wake_error, pErrorData);
        }

        /// <summary>Item 26: the periodic wake error before the last.</summary>
        /// <param name="pErrorData">Receives all 16 bytes of the agent's record, only when the result is 0.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for.</returns>
        public static uint vexoGetPreviousPeriodicWakeError(ref _VEXO_ERROR_DATA pErrorData)
        {
            NativeLoading.Check();
            return NativeMethods.vexo_get_previous_periodic_wake_error(ref pErrorData);
        }

        /// <summary>Item 26, object form: the periodic wake error before the last.</summary>
        /// <param name="pErrorData">Receives the converted fields, only when the result is 0.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for; 2 for a null view, with nothing sent.</returns>
        public static uint vexoGetPreviousPeriodicWakeError(VEXO_ERROR_DATA_CLR? pErrorData)
        {
            return GetError(NativeMethods.vexo_get_previous_periodic_wake_error, pErrorData);
        }

        /// <summary>Item 27: the last sleep/wake cycle.</summary>
        /// <param name="pCycleData">Receives all 904 bytes of the agent's record, only when the result is 0.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for.</returns>
        public static uint vexoGetLastCycle(ref _VEXO_CYCLE_DATA pCycleData)
        {
            NativeLoading.Check();
            return NativeMethods.vexo_get_last_cycle(ref pCycleData);
        }

        /// <summary>Item 27, object form: the last sleep/wake cycle.</summary>
        /// <param name="pCycleData">Receives the converted fields, only when the result is 0; <see cref="VEXO_CYCLE_DATA_CLR.KARate"/> is left as it was.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for; 2 for a null view, with nothing sent.</returns>
        public static uint vexoGetLastCycle(VEXO_CYCLE_DATA_CLR? pCycleData)
        {
            return GetCycle(NativeMethods.vexo_get_last_cycle, pCycleData);
        }

        /// <summary>Item 28: the cycle before the last.</summary>
        /// <param name="pCycleData">Receives all 904 bytes of the agent's record, only when the result is 0.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for.</returns>
        public static uint vexoGetPreviousCycle(ref _VEXO_CYCLE_DATA pCycleData)
        {
            NativeLoading.Check();
            return NativeMethods.vexo_get_previous_cycle(ref pCycleData);
        }

        /// <summary>Item 28, object form: the cycle before the last.</summary>
        /// <param name="pCycleData">Receives the converted fields, only when the result is 0; <see cref="VEXO_CYCLE_DATA_CLR.KARate"/> is left as it was.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for; 2 for a null view, with nothing sent.</returns>
        public static uint vexoGetPreviousCycle(VEXO_CYCLE_DATA_CLR? pCycleData)
        {
            return GetCycle(NativeMethods.vexo_get_previous_cycle, pCycleData);
        }

        /// <summary>Item 33: how a customer reports a problem.</summary>
        /// <param name="pBugReportMethod">Receives all 260 bytes of the agent's record, only when the result is 0.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for.</returns>
        public static uint vexoGetCustomerReportMechanism(ref _VEXO_CUSTOMER_REPORT_METHOD pBugReportMethod)
        {
            NativeLoading.Check();
            return NativeMethods.vexo_get_customer_report_mechanism(ref pBugReportMethod);
        }

        /// <summary>Item 33, object form: how a customer reports a problem.</summary>
        /// <param name="pBugReportMethod">Receives the converted fields, only when the result is 0.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for; 2 for a null view, with nothing sent.</returns>
        public static uint vexoGetCustomerReportMechanism(VEXO_CUSTOMER_REPORT_METHOD_CLR? pBugReportMethod)
        {
            if (pBugReportMethod == null) return INVALID_PARAMETER;
            var record = new _VEXO_CUSTOMER_REPORT_METHOD();
            uint status = vexoGetCustomerReportMechanism(ref record);
            if (status == OK) CopyUnmangedToManagedCustomerReportMethodData(pBugReportMethod, ref record);
            return status;
        }

        /// <summary>Item 40: sets night-time mode (a 28-byte request).</summary>
        /// <param name="theNighttimeMode">The record, sent byte for byte, reserved bytes included.</param>
        /// <returns>The agent's status; 1 when the transaction fails.</returns>
        public static uint ConfigureNighttimeMode(_VEXO_NIGHTTIME_MODE theNighttimeMode)
        {
            NativeLoading.Check();
            return NativeMethods.vexo_configure_nighttime_mode(ref theNighttimeMode);
        }

        /// <summary>Item 40, object form: sets night-time mode.</summary>
        /// <param name="theNighttimeMode">The view; its boolean is sent as the byte 1 or 0, the reserved bytes as 0.</param>
        /// <returns>The agent's status; 1 when the transaction fails; 2 for a null view, with nothing sent.</returns>
        public static uint ConfigureNighttimeMode(VEXO_NIGHTTIME_MODE_CLR? theNighttimeMode)
        {
            if (theNighttimeMode == null) return INVALID_PARAMETER;
            var record = new _VEXO_NIGHTTIME_MODE();
            ConvertManagedNightModeToUnmanaged(theNighttimeMode, ref record);
            return ConfigureNighttimeMode(record);
        }

        /// <summary>Item 40: reads night-time mode.</summary>
        /// <param name="pNighttimeMode">Receives all 16 bytes of the agent's record, only when the result is 0.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for.</returns>
        public static uint GetNighttimeMode(ref _VEXO_NIGHTTIME_MODE pNighttimeMode)
        {
            NativeLoading.Check();
            return NativeMethods.vexo_get_nighttime_mode(ref pNighttimeMode);
        }

        /// <summary>Item 40, object form: reads night-time mode. A null view still exchanges.</summary>
        /// <param name="pNighttimeMode">Receives the converted fields, only when the result is 0; may be null.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for.</returns>
        public static uint GetNighttimeMode(VEXO_NIGHTTIME_MODE_CLR? pNighttimeMode)
        {
            var record = new _VEXO_NIGHTTIME_MODE();
            uint status = GetNighttimeMode(ref record);
            if (status == OK) ConvertUnmanagedNightModeToManaged(ref record, pNighttimeMode);
            return status;
        }

        /// <summary>Item 41: sets weekend mode (a 24-byte request).</summary>
        /// <param name="theWeekendMode">The record, sent byte for byte, reserved bytes included.</param>
        /// <returns>The agent's status; 1 when the transaction fails.</returns>
        public static uint ConfigureWeekendMode(_VEXO_WEEKEND_MODE theWeekendMode)
        {
            NativeLoading.Check();
            return NativeMethods.vexo_configure_weekend_mode(ref theWeekendMode);
        }

        /// <summary>Item 41, object form: sets weekend mode.</summary>
        /// <param name="theWeekendMode">The view; its boolean is sent as the byte 1 or 0, the reserved bytes as 0.</param>
        /// <returns>The agent's status; 1 when the transaction fails; 2 for a null view, with nothing sent.</returns>
        public static uint ConfigureWeekendMode(VEXO_WEEKEND_MODE_CLR? theWeekendMode)
        {
            if (theWeekendMode == null) return INVALID_PARAMETER;
            var record = new _VEXO_WEEKEND_MODE();
            ConvertManagedWeekendModeToUnmanaged(theWeekendMode, ref record);
            return ConfigureWeekendMode(record);
        }

        /// <summary>Item 41: reads weekend mode.</summary>
        /// <param name="pWeekendMode">Receives all 12 bytes of the agent's record, only when the result is 0.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for.</returns>
        public static uint GetWeekendMode(ref _VEXO_WEEKEND_MODE pWeekendMode)
        {
            NativeLoading.Check();
            return NativeMethods.vexo_get_weekend_mode(ref pWeekendMode);
        }

        /// <summary>Item 41, object form: reads weekend mode. A null view still exchanges.</summary>
        /// <param name="pWeekendMode">Receives the converted fields, only when the result is 0; may be null.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for.</returns>
        public static uint GetWeekendMode(VEXO_WEEKEND_MODE_CLR? pWeekendMode)
        {
            var record = new _VEXO_WEEKEND_MODE();
            uint status = GetWeekendMode(ref record);
            if (status == OK) ConvertUnmanagedWeekendModeToManaged(ref record, pWeekendMode);
            return status;
        }

        /// <summary>Item 43: the software update that the agent offers.</summary>
        /// <param name="pSoftwareUpdateDetail">Receives all 288 bytes of the agent's record, only when the result is 0.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for.</returns>
        public static uint GetSoftwareUpdateDetail(ref _VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE pSoftwareUpdateDetail)
        {
            NativeLoading.Check();
            return NativeMethods.vexo_get_software_update_detail(ref pSoftwareUpdateDetail);
        }

        /// <summary>Item 43, object form: the software update that the agent offers. A null view still exchanges.</summary>
        /// <param name="pSoftwareUpdateDetail">Receives the two texts, only when the result is 0; may be null.</param>
        /// <returns>0; the agent's status; 1 when the transaction fails or the answer is not the one asked for.</returns>
        public static unsafe uint GetSoftwareUpdateDetail(VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE_CLR? pSoftwareUpdateDetail)
        {
            var record = new _VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE();
            uint status = GetSoftwareUpdateDetail(ref record);
            if (status == OK && pSoftwareUpdateDetail != null)
            {
                pSoftwareUpdateDetail.VersionString = EightBitText.Decode(record.VersionString, 32);
                pSoftwareUpdateDetail.DownloadUrl = EightBitText.Decode(record.DownloadUrl, 256);
            }
            return status;
        }
    }
}
