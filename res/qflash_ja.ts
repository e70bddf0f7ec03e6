<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>Qflash</name>
    <message>
        <source>Push the &quot;Update&quot; button,then updating starts.</source>
        <translation>「更新」ボタンを押すと更新を開始します。</translation>
    </message>
    <message>
        <source>Complete!</source>
        <translation>完了しました!</translation>
    </message>
    <message>
        <source>Now connecting...</source>
        <translation>接続中...</translation>
    </message>
    <message>
        <source>Now checking the program...</source>
        <translation>プログラムを確認中...</translation>
    </message>
    <message>
        <source>Now erasing flash memory...</source>
        <translation>フラッシュメモリーを消去中...</translation>
    </message>
    <message>
        <source>Write to flash memory...</source>
        <translation>フラッシュメモリーに書き込み中...</translation>
    </message>
    <message>
        <source>Now updating the Firmware...</source>
        <translation>ファームウェアを更新中...</translation>
    </message>
    <message>
        <source>Bad Reply</source>
        <translation>応答が正しくありません</translation>
    </message>
    <message>
        <source>No Reply</source>
        <translation>応答がありません</translation>
    </message>
    <message>
        <source>Update has been aborted.</source>
        <translation>更新を中止しました。</translation>
    </message>
    <message>
        <source>&amp;Abort</source>
        <translation>中止(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Update</source>
        <translation>更新(&amp;U)</translation>
    </message>
    <message>
        <source>Ver. 1.00</source>
        <translation>Ver. 1.00</translation>
    </message>
    <message>
        <source>Ver. 3.00</source>
        <translation>Ver. 3.00</translation>
    </message>
</context>
<context>
    <name>CQflashDlg</name>
    <message>
        <source>E&amp;xit</source>
        <translation>終了(&amp;X)</translation>
    </message>
    <message>
        <source>&amp;Comm Settings</source>
        <translation>通信設定(&amp;C)</translation>
    </message>
    <message>
        <source>debug message</source>
        <translation>デバッグメッセージ</translation>
    </message>
    <message>
        <source>Q-530 Firmware Update</source>
        <translation>Q-530 ファームウェア更新ユーティリティ</translation>
    </message>
    <message>
        <source>loader program</source>
        <translation>ローダープログラム</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>ファームウェア</translation>
    </message>
</context>
<context>
    <name>CCommSetDlg</name>
    <message>
        <source>Comm Settings</source>
        <translation>通信設定</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>ポート</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>通信速度</translation>
    </message>
</context>
</TS>
