<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>CMainFrame</name>
    <message>
        <source>Unit(ID = 1)</source>
        <translation>ユニット(ID = 1)</translation>
    </message>
    <message>
        <source>This document holds no unit.</source>
        <translation>このドキュメントにはユニットがありません。</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>バージョン %1</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>ツールバー</translation>
    </message>
    <message>
        <source>Unit Tree</source>
        <translation>ユニットツリー</translation>
    </message>
    <message>
        <source>Unit List</source>
        <translation>ユニットリスト</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>ユニット</translation>
    </message>
    <message>
        <source>Memory</source>
        <translation>メモリー</translation>
    </message>
    <message>
        <source>Mute All</source>
        <translation>全ミュート</translation>
    </message>
    <message>
        <source>The level monitor shows the unit&apos;s meters while the document is on line.</source>
        <translation>レベルモニターはオンライン中にユニットのメーターを表示します。</translation>
    </message>
    <message>
        <source>Level Monitor</source>
        <translation>レベルモニター</translation>
    </message>
    <message>
        <source>Delete Unit(ID = %1).
Are you sure?</source>
        <translation>ユニット(ID = %1)を削除します。
よろしいですか?</translation>
    </message>
</context>
<context>
    <name>CMainMenu</name>
    <message>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>新規作成(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>開く(&amp;O)...</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>上書き保存(&amp;S)</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>名前を付けて保存(&amp;A)...</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>印刷(&amp;P)...</translation>
    </message>
    <message>
        <source>Print Pre&amp;view</source>
        <translation>印刷プレビュー(&amp;V)</translation>
    </message>
    <message>
        <source>P&amp;rint Setup...</source>
        <translation>プリンターの設定(&amp;R)...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>終了(&amp;X)</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>編集(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>元に戻す(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>やり直し(&amp;R)</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>切り取り(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>コピー(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>貼り付け(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>削除(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>表示(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Toolbar</source>
        <translation>ツールバー(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation>ステータスバー(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Contents View</source>
        <translation>コンテンツビュー(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Response View</source>
        <translation>レスポンスビュー(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Memory View</source>
        <translation>メモリービュー(&amp;M)</translation>
    </message>
    <message>
        <source>&amp;Show/Hide</source>
        <translation>表示/非表示(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Floating</source>
        <translation>フローティング(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Docking</source>
        <translation>ドッキング(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Level Monitor View</source>
        <translation>レベルモニタービュー(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;Unit</source>
        <translation>ユニット(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Create New Unit...</source>
        <translation>ユニットの新規作成(&amp;N)...</translation>
    </message>
    <message>
        <source>C&amp;hange Unit Configuration...</source>
        <translation>ユニット構成の変更(&amp;H)...</translation>
    </message>
    <message>
        <source>&amp;Set Names...</source>
        <translation>名前の設定(&amp;S)...</translation>
    </message>
    <message>
        <source>&amp;Delete this Unit</source>
        <translation>このユニットを削除(&amp;D)</translation>
    </message>
    <message>
        <source>C&amp;opy this Unit to the Clipboard</source>
        <translation>ユニットをクリップボードへコピー(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Paste from the Clipboard</source>
        <translation>ユニットの貼り付け(&amp;P)</translation>
    </message>
    <message>
        <source>Save as a Unit &amp;Template...</source>
        <translation>ユニットテンプレートとして保存(&amp;T)...</translation>
    </message>
    <message>
        <source>&amp;Memory</source>
        <translation>メモリー(&amp;M)</translation>
    </message>
    <message>
        <source>&amp;Change</source>
        <translation>切り替え(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Store</source>
        <translation>保存(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Power ON</source>
        <translation>電源投入時(&amp;P)</translation>
    </message>
    <message>
        <source>Memory &amp;%1</source>
        <translation>メモリー %1(&amp;%1)</translation>
    </message>
    <message>
        <source>Memory %1</source>
        <translation>メモリー %1</translation>
    </message>
    <message>
        <source>&amp;Last Memory</source>
        <translation>最後のメモリー(&amp;L)</translation>
    </message>
    <message>
        <source>Na&amp;mes...</source>
        <translation>名前(&amp;M)...</translation>
    </message>
    <message>
        <source>Cross&amp;fade Time...</source>
        <translation>クロスフェード時間(&amp;F)...</translation>
    </message>
    <message>
        <source>&amp;Communication</source>
        <translation>通信(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Connect...</source>
        <translation>接続(&amp;C)...</translation>
    </message>
    <message>
        <source>&amp;Disconnect</source>
        <translation>切断(&amp;D)</translation>
    </message>
    <message>
        <source>Bulk &amp;transmission</source>
        <translation>一括送信(&amp;T)</translation>
    </message>
    <message>
        <source>Bulk &amp;receiving</source>
        <translation>一括受信(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Auto Connection</source>
        <translation>自動接続(&amp;A)</translation>
    </message>
    <message>
        <source>Comm &amp;Settings...</source>
        <translation>通信設定(&amp;S)...</translation>
    </message>
    <message>
        <source>TC&amp;P/IP Settings...</source>
        <translation>TCP/IPによる通信(&amp;P)...</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>オプション(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Security Settings...</source>
        <translation>セキュリティ設定(&amp;S)...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>バージョン情報(&amp;A)...</translation>
    </message>
</context>
<context>
    <name>CMiraApp</name>
    <message>
        <source>Cannot open the file %1.</source>
        <translation>ファイル %1 を開けません。</translation>
    </message>
    <message>
        <source>Cannot save the file %1. The file on disk was left as it was.</source>
        <translation>ファイル %1 を保存できません。ディスク上のファイルは変更されていません。</translation>
    </message>
    <message>
        <source>Unexpected file format.</source>
        <translation>ファイル形式が正しくありません。</translation>
    </message>
    <message>
        <source>The file %1 was written by a version of the program that this one does not know.</source>
        <translation>ファイル %1 は、このプログラムが対応していないバージョンで作成されています。</translation>
    </message>
    <message>
        <source>The file %1 is incomplete: it ends in the middle of the data.</source>
        <translation>ファイル %1 は不完全です。データの途中で終わっています。</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>名前を付けて保存</translation>
    </message>
    <message>
        <source>Q530 Files (*.q5t)</source>
        <translation>Q530 ファイル (*.q5t)</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開く</translation>
    </message>
    <message>
        <source>Q530 Files (*.q5t);;All Files (*)</source>
        <translation>Q530 ファイル (*.q5t);;すべてのファイル (*)</translation>
    </message>
    <message>
        <source>Save changes to %1?</source>
        <translation>%1 への変更を保存しますか?</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>%1 のバージョン情報</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt;&lt;p&gt;Version %2&lt;/p&gt;&lt;p&gt;Sets up and runs the Q-530 digital audio mixer.&lt;/p&gt;</source>
        <translation>&lt;b&gt;%1&lt;/b&gt;&lt;p&gt;バージョン %2&lt;/p&gt;&lt;p&gt;Q-530 デジタルオーディオミキサーの設定と運用を行います。&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>CMiraDoc</name>
    <message>
        <source>Untitled</source>
        <translation>無題</translation>
    </message>
    <message>
        <source>Memory %1</source>
        <translation>メモリー %1</translation>
    </message>
</context>
<context>
    <name>CMiraStatusBar</name>
    <message>
        <source>Edit</source>
        <translation>エディット</translation>
    </message>
    <message>
        <source>Administrator</source>
        <translation>管理者</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>オペレーター</translation>
    </message>
</context>
<context>
    <name>CReflectingDlg</name>
    <message>
        <source>Communication</source>
        <translation>通信</translation>
    </message>
    <message>
        <source>Now reflecting Q-530 update</source>
        <translation>Q-530 の変更を反映しています</translation>
    </message>
</context>
<context>
    <name>Helpers</name>
    <message>
        <source>Off</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>Are you sure want to send &apos;%1&apos; to the Recycle Bin?</source>
        <translation>&apos;%1&apos; をごみ箱に移動しますか?</translation>
    </message>
    <message>
        <source>Confirm File Delete</source>
        <translation>ファイル削除の確認</translation>
    </message>
</context>
<context>
    <name>CCommSettingsDlg</name>
    <message>
        <source>Comm Settings</source>
        <translation>通信設定</translation>
    </message>
    <message>
        <source>AUTO</source>
        <translation>自動</translation>
    </message>
    <message>
        <source>MANUAL</source>
        <translation>手動</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>ポート</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>通信速度</translation>
    </message>
    <message>
        <source>Time-out (s)</source>
        <translation>タイムアウト(秒)</translation>
    </message>
    <message>
        <source>Further ports</source>
        <translation>追加ポート</translation>
    </message>
    <message>
        <source>Serial devices the system does not list, separated by &quot;;&quot;. The first is COM201, the next COM202, and so on.</source>
        <translation>システムが一覧に出さないシリアルデバイスを &quot;;&quot; で区切って指定します。最初のものが COM201、次が COM202 となります。</translation>
    </message>
    <message>
        <source>A default setup is changed</source>
        <translation>デフォルト設定を変更する</translation>
    </message>
    <message>
        <source>Please enter an integer between 0 and 60.</source>
        <translation>0 から 60 までの整数を入力してください。</translation>
    </message>
</context>
<context>
    <name>CTcpIpSettingsDlg</name>
    <message>
        <source>Communication over TCP/IP</source>
        <translation>TCP/IP 通信</translation>
    </message>
    <message>
        <source>Do not use TCP/IP</source>
        <translation>TCP/IP を使用しない</translation>
    </message>
    <message>
        <source>Use TCP/IP</source>
        <translation>TCP/IP を使用する</translation>
    </message>
    <message>
        <source>IP address of the unit</source>
        <translation>ユニットの IP アドレス</translation>
    </message>
    <message>
        <source>Port number of the unit (256-65535)</source>
        <translation>ユニットのポート番号 (256-65535)</translation>
    </message>
    <message>
        <source>Please enter an integer between 256 and 65535.</source>
        <translation>256 から 65535 までの整数を入力してください。</translation>
    </message>
</context>
<context>
    <name>CFaderCtrl</name>
    <message>
        <source>Fader</source>
        <translation>フェーダー</translation>
    </message>
</context>
<context>
    <name>CDynValueDlg</name>
    <message>
        <source>Please enter an integer.</source>
        <translation>整数を入力してください。</translation>
    </message>
</context>
<context>
    <name>CDynFormView</name>
    <message>
        <source>On</source>
        <translation>オン</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>Comp</source>
        <translation>コンプ</translation>
    </message>
    <message>
        <source>Leveler</source>
        <translation>レベラー</translation>
    </message>
    <message>
        <source>-Inf.</source>
        <translation>-Inf.</translation>
    </message>
    <message>
        <source>Inf. : 1</source>
        <translation>∞ : 1</translation>
    </message>
    <message>
        <source>Target Level</source>
        <translation>ターゲットレベル</translation>
    </message>
    <message>
        <source>Level (dB)</source>
        <translation>レベル (dB)</translation>
    </message>
    <message>
        <source>Max Gain Setting</source>
        <translation>最大ゲイン設定</translation>
    </message>
    <message>
        <source>Gain (dB)</source>
        <translation>ゲイン (dB)</translation>
    </message>
    <message>
        <source>Threshold Setting</source>
        <translation>スレッショルド設定</translation>
    </message>
    <message>
        <source>Thresh (dB)</source>
        <translation>スレッショルド (dB)</translation>
    </message>
    <message>
        <source>Gain Setting</source>
        <translation>ゲイン設定</translation>
    </message>
</context>
<context>
    <name>CDynTableView</name>
    <message>
        <source>Comp/Leveler</source>
        <translation>コンプ/レベラー</translation>
    </message>
    <message>
        <source>Threshold (dB)</source>
        <translation>スレッショルド (dB)</translation>
    </message>
    <message>
        <source>Ratio</source>
        <translation>レシオ</translation>
    </message>
    <message>
        <source>Attack (ms)</source>
        <translation>アタック (ms)</translation>
    </message>
    <message>
        <source>Release (ms)</source>
        <translation>リリース (ms)</translation>
    </message>
    <message>
        <source>Gain (dB)</source>
        <translation>ゲイン (dB)</translation>
    </message>
    <message>
        <source>On/Off</source>
        <translation>オン/オフ</translation>
    </message>
    <message>
        <source>Target Level (dB)</source>
        <translation>ターゲットレベル (dB)</translation>
    </message>
    <message>
        <source>Max Gain (dB)</source>
        <translation>最大ゲイン (dB)</translation>
    </message>
    <message>
        <source>Target Level Setting</source>
        <translation>ターゲットレベル設定</translation>
    </message>
    <message>
        <source>Level (dB)</source>
        <translation>レベル (dB)</translation>
    </message>
</context>
<context>
    <name>CCGView2</name>
    <message>
        <source>Comp/Leveler</source>
        <translation>コンプ/レベラー</translation>
    </message>
    <message>
        <source>Target Level (dB)</source>
        <translation>ターゲットレベル (dB)</translation>
    </message>
    <message>
        <source>Max Gain (dB)</source>
        <translation>最大ゲイン (dB)</translation>
    </message>
    <message>
        <source>Attack (ms)</source>
        <translation>アタック (ms)</translation>
    </message>
    <message>
        <source>Release (ms)</source>
        <translation>リリース (ms)</translation>
    </message>
    <message>
        <source>On/Off</source>
        <translation>オン/オフ</translation>
    </message>
    <message>
        <source>Threshold (dB)</source>
        <translation>スレッショルド (dB)</translation>
    </message>
    <message>
        <source>Ratio</source>
        <translation>レシオ</translation>
    </message>
    <message>
        <source>Gain (dB)</source>
        <translation>ゲイン (dB)</translation>
    </message>
</context>
<context>
    <name>CDynGraphWnd</name>
    <message>
        <source>Dynamics curve</source>
        <translation>ダイナミクスカーブ</translation>
    </message>
    <message>
        <source>IN</source>
        <translation>IN</translation>
    </message>
    <message>
        <source>OUT</source>
        <translation>OUT</translation>
    </message>
    <message>
        <source>L</source>
        <translation>L</translation>
    </message>
    <message>
        <source>R</source>
        <translation>R</translation>
    </message>
</context>
</TS>
