/*
 * Answers what a USB device is from an INI-style text read into two hash tables, one of vendor
 * names and one of products per vendor. The first Procurar loads the text, from the shop's file or
 * the built-in table, and later lookups use memory until Limpar or Carregar is called. IDs are
 * lower-cased both when stored and when searched, so their case does not matter.
 */
#include "devices/usb_database.h"

#include "devices/ambiente_dispositivos.h"

#include <QDir>
#include <QFile>

TZEDiUSBIDDataBase::TZEDiUSBIDDataBase(QString arquivoIni) : arquivoIni_(std::move(arquivoIni)) {}

const char* TZEDiUSBIDDataBase::TabelaPadrao()
{
    return R"(; Tipo: 0 Diversos, 1 Impressora POS, 2 Impressoras Etiquetas, 3 SAT/MFE
; Protocolo da Impressora POS: 0 ppTexto, 1 ppEscPosEpson, 2 ppEscBematech, 3 ppEscDaruma, 4 ppEscVox,
;   5 ppEscDiebold, 6 ppEscEpsonP2, 7 ppCustomPos, 8 ppEscPosStar, 9 ppEscZJiang, 10 ppEscGPrinter,
;   11 ppEscDatecs, 12 ppEscSunmi
; Protocolo de Etiquetas: 0 etqNenhum, 1 etqPpla, 2 etqPplb, 3 etqZPLII, 4 etqEpl2
; Protocolo SAT/MFE: 0 satNenhum, 1 satDinamico_cdecl, 2 satDinamico_stdcall, 3 mfe_Integrador_XML
[Vendors]
0483=STMicroelectronics
04b8=Epson
0525=PLX Technology
067b=Prolific
0a5f=Zebra
0b1b=Bematech
0dd4=Custom
0fe6=Sospita
154f=Shandong New
1753=Gertec
1cbe=Texas Instruments
1c8a=Shin Heung
20d1=Dascom
23b8=Daruma
2d84=Zhuhai J-Speed
3036=Control iD
324f=Sunmi
[0483]
5742=Tec Toy,Q4;1;10
5743=Tanca,TP-550;1;10
[04b8]
0202=USB Controller;0;1
0e03=TM-T20;1;1
0e27=TM-T20X;1;1
[0525]
a4a7=Tanca, TS-1000;3;2
[067b]
2303=USB-to-Serial Comm Port;0
[0a5f]
00d3=GC420t;2;0
[0b1b]
0003=MP-4200 TH;1;0
0006=MP-5100 TH;1;2
0007=MP-2800 TH;1;1
[0dd4]
018e=Q3X;1;7
818e=Q3X;1;7
[0fe6]
811e=Tanca, TP-650;1;10
[154f]
1000=Elgin, L42;2;0
1300=Sunmi, NT210;1;0
[1753]
0b00=G250
[1cbe]
0002=Dimep, D-Print 250;1;1
[1c8a]
3001=Sweda, SI-300S;1;1
3002=Sweda, SI-300S;1;1
[20d1]
0700=Elgin, L42 PRO;2;0
7007=Elgin, I7;1;1
7008=Elgin, I9;1;1
[23b8]
0005=DR800;1;3
[2d84]
7589=Elgin, L42DT;2;0
71a9=Tanca, TLP-300;2;0
[3036]
0001=Print iD;1;1
[324f]
00d2=NT312;1;12
)";
}

// Adds to the tables without clearing them; a repeated key replaces the earlier value. Lines
// before the first section, without "=" or with an empty key are skipped.
void TZEDiUSBIDDataBase::ler(const QString& texto)
{
    QString secao;
    for (QString linha : texto.split(QLatin1Char('\n'))) {
        linha = linha.trimmed();
        if (linha.isEmpty() || linha.startsWith(QLatin1Char(';')))
            continue;
        if (linha.startsWith(QLatin1Char('[')) && linha.endsWith(QLatin1Char(']'))) {
            secao = linha.mid(1, linha.size() - 2).trimmed().toLower();
            continue;
        }
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        if (igual <= 0)
            continue;
        // The split is at the first "=", so a description may contain others.
        const QString chave = linha.left(igual).trimmed().toLower();
        const QString valor = linha.mid(igual + 1).trimmed();
        if (secao == QLatin1String("vendors"))
            vendors_.insert(chave, valor);
        else if (!secao.isEmpty())
            produtos_[secao].insert(chave, valor);
    }
}

void TZEDiUSBIDDataBase::Carregar()
{
    Limpar();
    const QString arquivo = arquivoIni_.isEmpty()
                                ? QDir(PastaProgramaDispositivos()).filePath(QStringLiteral("ZEDiUSBID.ini"))
                                : arquivoIni_;
    QFile f(arquivo);
    // The file replaces the built-in table as a whole; the two are not merged. A file that exists
    // but cannot be opened also falls back to the table.
    if (f.exists() && f.open(QIODevice::ReadOnly))
        ler(QString::fromUtf8(f.readAll()));
    else
        ler(QString::fromUtf8(TabelaPadrao()));
    // Set even when the text yielded no entries, so Procurar does not read it again on each
    // lookup.
    carregado_ = true;
}

void TZEDiUSBIDDataBase::Limpar()
{
    vendors_.clear();
    produtos_.clear();
    carregado_ = false;
}

namespace {

QString SemAspas(QString texto)
{
    texto = texto.trimmed();
    // The length test keeps a lone quote character from counting as both the opening and the
    // closing one.
    if (texto.size() >= 2 && texto.startsWith(QLatin1Char('"')) && texto.endsWith(QLatin1Char('"')))
        texto = texto.mid(1, texto.size() - 2).trimmed();
    return texto;
}

} // namespace

bool TZEDiUSBIDDataBase::Procurar(const QString& vendorId, const QString& productId, Produto& produto)
{
    if (!carregado_)
        Carregar();
    const QString vendor = vendorId.toLower();
    // Cleared first, so nothing from an earlier device survives a failed lookup.
    produto = {};
    produto.descricaoVendor = vendors_.value(vendor);
    const QString valor = produtos_.value(vendor).value(productId.toLower());
    if (!valor.isEmpty()) {
        // Absent parts read as empty and convert to 0: "X;1" gives kind 1 and protocol 0, and a
        // bare "X" gives 0 for both.
        const QStringList partes = valor.split(QLatin1Char(';'));
        produto.descricaoProduto = SemAspas(partes.value(0));
        produto.tipo = partes.value(1).trimmed().toInt();
        produto.protocolo = partes.value(2).trimmed().toInt();
    }
    // Only the vendor decides the result: true may come with an empty product description.
    return !produto.descricaoVendor.isEmpty();
}
