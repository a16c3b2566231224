// What a new database is filled with. The rows are stored in the order of these tables.
#pragma once

namespace default_data {

struct Translated {
    const wchar_t* russian;
    const char* english;
};

struct Action {
    bool allow;
    bool journal;
    const char* name;
    const wchar_t* description;
};

/// In the order of ActionId.
inline constexpr Action kActions[] = {
    {false, false, "Block", L"Блокировать без записи в журнал"},
    {false, true, "Block and save", L"Блокировать и записать в журнал"},
    {true, false, "Allow", L"Разрешить без записи в журнал"},
    {true, true, "Allow and save", L"Разрешить и записать в журнал"},
};

inline constexpr Translated kBlockAllName = {
    L"Все запрещено",
    "Block access",
};
inline constexpr Translated kBlockAllDescription = {
    L"Доступ запрещен ко всем доменным адресам. Статистика запросов ведется. Режим фильтрации "
    L"встроенный, редактированию не подлежит.",
    "Deny access to all URLs. Statistics are disabled. This is built-in policy and it is not "
    "editing.",
};

struct ServicePort {
    int port;
    Translated name;
    Translated description;
};

inline constexpr ServicePort kServicePorts[] = {
    {110,
     {L"Прием/отправка: POP3", "Receiving/Sending: POP3"},
     {L"Прием почтовых сообщений через все почтовые программы\nпо протоколу POP3",
      "Receiving mail using POP3 protocol"}},
    {109,
     {L"Прием/отправка: POP2", "Receiving/Sending: POP2"},
     {L"Прием почтовых сообщений через все почтовые программы\nпо протоколу POP2",
      "Receiving mail using POP2 protocol"}},
    {143,
     {L"Прием/отправка: IMAP", "Receiving/Sending: IMAP"},
     {L"Почтовые сообщения по протоколу IMAP", "Receiving mail using IMAP protocol"}},
    {220,
     {L"Прием/отправка: IMAP3", "Receiving/Sending: IMAP3"},
     {L"Почтовые сообщения по протоколу IMAP3", "Receiving mail using IMAP3 protocol"}},
    {406,
     {L"Прием/отправка: IMSP", "Receiving/Sending: IMSP"},
     {L"Почтовые сообщения по протоколу IMSP", "Receiving mail using IMSP protocol"}},
    {585,
     {L"Прием/отправка: IMSP-1", "Receiving/Sending: IMSP-1"},
     {L"Почтовые сообщения по протоколу IMSP-1", "Receiving mail using IMSP-1 protocol"}},
    {993,
     {L"Прием/отправка: IMSP-2", "Receiving/Sending: IMSP-2"},
     {L"Почтовые сообщения по протоколу IMSP-2", "Receiving mail using IMSP-2 protocol"}},
    {995,
     {L"Прием/отправка: POP3S", "Receiving/Sending: POP3S"},
     {L"Почтовые сообщения по протоколу POP3S", "Receiving mail using POP3S protocol"}},
    {25,
     {L"Прием/отправка: SMTP", "Receiving/Sending: SMTP"},
     {L"Отправка почтовых сообщений через все почтовые программы\nпо протоколу SMTP",
      "Sending mail via SMTP"}},
    {174,
     {L"Прием/отправка: MAILQ", "Receiving/Sending: MAILQ"},
     {L"Отправка почтовых сообщений по протоколу MAILQ", "Sending mail via MAILQ"}},
    {209,
     {L"Прием/отправка: QMTP", "Receiving/Sending: QMTP"},
     {L"Отправка почтовых сообщений по протоколу QMTP", "Sending mail via QMTP"}},
    {465,
     {L"Прием/отправка: SMTPS", "Receiving/Sending: SMTPS"},
     {L"Отправка почтовых сообщений по протоколу SMTPS", "Sending mail via SMTPS"}},
    {587,
     {L"Прием/отправка: submission", "Receiving/Sending: submission"},
     {L"submission", "submission"}},
};

enum FileTypeCode { Music = 3, Video = 4, Applications = 6, Archives = 7, Torrents = 8 };

struct FileType {
    FileTypeCode code;
    Translated name;
};

inline constexpr FileType kFileTypes[] = {
    {Video, {L"Видео", "Video"}},
    {Music, {L"Музыка", "Music"}},
    {Archives, {L"Архивы", "Archives"}},
    {Torrents, {L"Торренты", "Torrents"}},
    {Applications, {L"Программы", "Applications"}},
};

struct Extension {
    const char* name;
    FileTypeCode type;
    Translated description;
};

inline constexpr Extension kExtensions[] = {
    {"AVI",
     Video,
     {L"Наиболее популярный формат видео файлов (различного рода\nвидеоматериалы: фильмы, "
      L"видеозаписи и т.д.).",
      "Popular video format files"}},
    {"WMV",
     Video,
     {L"Формат видео или аудио-файлов сжатых с помощью компрессии\nWindows Media.",
      "Windows Media video format files"}},
    {"MOV",
     Video,
     {L"Формат файла QuickTime для создания, редактирования,\nпубликации и просмотра "
      L"мультимедийных файлов.",
      "QuickTime video format files"}},
    {"FLV",
     Video,
     {L"Формат флэш-совместимых видео-файлов, используемый для\nпередачи видео через Интернет.",
      "Adobe Flash video format files"}},
    {"MPG",
     Video,
     {L"Формат сжатия видео-файлов MPEG-2.", "Compression format of video files MPEG-2."}},
    {"MPEG",
     Video,
     {L"Формат сжатия видео-файлов MPEG-2.", "Compression format of video files MPEG-2."}},
    {"MP4",
     Video,
     {L"Формат сжатия видео-файлов MPEG-4.", "Compression format of video files MPEG-4."}},
    {"VOB",
     Video,
     {L"Формат сжатия видео-файлов MPEG-2.", "Compression format of video files MPEG-2."}},
    {"MKV",
     Video,
     {L"Формат сжатия видео-файлов Matroska (Матрёшка).",
      "Compression format of video files Matroska."}},
    {"MP3",
     Music,
     {L"Самый популярный формат аудиофайлов (музыкальных,\nзвуковых) широко распространенный в "
      L"Интернете.",
      "Popular format for audio files."}},
    {"WMA",
     Music,
     {L"Лицензируемый формат файла для хранения и трансляции\nаудио- и музыкальной информации.",
      "Licensed file format."}},
    {"OGG",
     Music,
     {L"Стандарт на формат аудио, музыкальных файлов, не имеющий\nпатентных или лицензионных "
      L"ограничений.",
      "Standard for the format of audio and music files"}},
    {"DLL",
     Applications,
     {L"Файлы динамических библиотек, используемые приложениями.",
      "Files are dynamic libraries used by applications."}},
    {"MSI",
     Applications,
     {L"Инсталлятор Microsoft Windows содержит сценарий для\nустановки программы и установочные "
      L"файлы.",
      "Installer Microsoft Windows."}},
    {"OCX",
     Applications,
     {L"Повторно используемые элементы пользовательского интерфейса.", "Reusable UI elements."}},
    {"RAR",
     Archives,
     {L"Файл или группа файлов, сжатых с использованием компрессии RAR.", "RAR compression."}},
    {"ZIP",
     Archives,
     {L"Файл упакованный по алгоритму ZIP - наиболее популярной\nтехнологии сжатия (компрессии) "
      L"файлов.",
      "Files are packaged in ZIP algorithm."}},
    {"GZIP",
     Archives,
     {L"Файл упакованный по алгоритму DEFLATE.", "Files are packaged in DEFLATE algorithm."}},
    {"7Z",
     Archives,
     {L"Файлы архивов - архив, созданный с помощью утилиты сжатия\n7-Zip.", "Archive files - 7z."}},
    {"TAR",
     Archives,
     {L"Формат битового потока или файла архива, используемого\nв ОС Unix.",
      "Archive files - TAR."}},
    {"LZH",
     Archives,
     {L"Свободный архиватор и соответствующий формат архивирования\nтекстовых файлов.",
      "Archive files - LZH."}},
    {"ARJ", Archives, {L"Собственный формат MS-DOS архиватора ARJ.", "Archive files - ARJ."}},
    {"ARC", Archives, {L"Стандартный формат сжатия (PC).", "Archive files - ARC."}},
    {"JAR",
     Archives,
     {L"Сжатый пакетный файл классов и данных для Java-приложений.", "Archive files - JAR."}},
    {"TORRENT",
     Torrents,
     {L"Файлы содержат инструкции для P2P-клиентов BitTorrent,\nо том, где найти пути для загрузки "
      L"определенных файлов.",
      "Torrent files."}},
    {"EXE",
     Applications,
     {L"Расширение исполняемых файлов (исполняемая программа DOS\nили Windows или "
      L"самораспаковывающийся архив).",
      "Exe files."}},
    {"COM",
     Applications,
     {L"Программы - небольшие приложения, или системные\nутилиты/драйвера.", "COM files."}},
};

}  // namespace default_data
