#pragma once
#include "shell/AssetBundleManager.h"
#include "shell/SaveJson.h"

#include <optional>
#include <string>

// Base of every save record and configuration table: the file or asset it came from.
class DataBase {
public:
    // One value of a key-value record. Null only when a file stored null; it is written back as null.
    class ValueItem {
    public:
        std::optional<std::string> Value = std::string();
    };

    DataBase() = default;
    DataBase(const DataBase&) = delete;
    DataBase& operator=(const DataBase&) = delete;
    virtual ~DataBase() = default;

    // An asset of a fixed bundle; null when the bundle or the asset is missing.
    template <typename T>
    [[nodiscard]] static std::shared_ptr<T> Load(AssetBundleNames AssetBundleName,
                                                 const std::string& AssetName) {
        AssetBundleManager* bundles = AssetBundleManager::Instance();
        return bundles ? bundles->LoadAsset<T>(AssetBundleName, AssetName) : nullptr;
    }
    [[nodiscard]] static std::string LoadSaveFile(const std::string& fileName);
    [[nodiscard]] const std::string& DataFileName() const { return m_DataFileName; }

protected:
    std::string m_DataFileName; // never written into the JSON
};

// A record that lives in a save file and writes itself through on every change.
class SaveRecord : public DataBase {
public:
    SaveRecord() = default;
    ~SaveRecord() override;
    // The record's compact JSON, as stored in its file.
    [[nodiscard]] virtual std::string ToJson() const = 0;
    // True while the last write failed: the record is written again by RetryPendingWrites and by the
    // next change, even one that changes nothing.
    [[nodiscard]] bool WritePending() const { return m_WritePending; }
    // Writes again every record whose last write failed, once its wait is over (1 s, then doubling up
    // to a minute, on the engine's real-time clock). `atQuit` tries them all now and logs each file
    // that still cannot be written.
    static void RetryPendingWrites(bool atQuit);

protected:
    bool Write();
    // The "data" member of a save file: JSON null when the file is missing, empty or has no data;
    // nothing when the file is damaged (logged, and kept aside).
    [[nodiscard]] static std::optional<SaveJson::Json> ReadDataMember(const std::string& fileName);
    // A file whose data has the wrong shape: logged and kept aside; the caller starts empty.
    static void ReportDamaged(const std::string& fileName);

private:
    void SetPending(bool pending);
    bool m_WritePending = false;
    double m_RetryAt = 0;   // real time of the next retry
    double m_RetryWait = 0; // seconds until the one after
};
