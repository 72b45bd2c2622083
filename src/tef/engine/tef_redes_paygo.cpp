/*
 * Turns text lines separated by "|" into a list of card networks and finds one by its PayGo code
 * or PayGo Web name. A lookup goes through CarregarSeNecessario to Carregar, which tries the file
 * first and the built-in text second; either source ends in CarregarDeLista, where a line becomes
 * one entry. Users of TabelaRedesPayGo share a single table, so a change to NomeArquivo or
 * NomeRecurso counts only if made before the first lookup or followed by Carregar. The pointers
 * the lookups return belong to the table and die when Carregar runs again.
 */
#include "tef/engine/tef_redes_paygo.h"

#include "tef/engine/tef_erros.h"
#include "tef/engine/tef_resposta.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

// The networks as PayGo publishes them; the stored text keeps CR LF line ends and no end after
// the last line. Two CNPJ cells carry blanks (018 before the "/", 090 at its end): kept as
// written, since a file of the shop replaces this text whole and is read the same way.
const char* const TextoRedesPayGo = "#Cod_PayGo|NomePayGo_IP|NomePayGo_Web|Cod_SATCFe|CNPJ\r\n"
                                    "000|VISANET||012|01.027.058/0001-91\r\n"
                                    "001|REDECARD||025|01.425.787/0001-04\r\n"
                                    "004|BANRISUL|||92.702.067/0001-96\r\n"
                                    "006|CSHOP|CSHOP||62.895.230/0001-13\r\n"
                                    "008|TRIBANCO||034|\r\n"
                                    "009|POLICARD||023|\r\n"
                                    "011|FANCARD|||09.205.425/0001-01\r\n"
                                    "012|BANCRED|||08.602.597/0001-56\r\n"
                                    "013|BCARD|||03.847.413/0001-02\r\n"
                                    "014|ACCORD|||60.539.095/0001-48\r\n"
                                    "015|COOPERCR|||36.767.291/0001-95\r\n"
                                    "016|ORGCARD|||\r\n"
                                    "017|GETNET|||10.440.482/0001-54\r\n"
                                    "018|REPOM|||12.815.827 /0001-32\r\n"
                                    "019|VLCARD||033|00.604.122/0001-97\r\n"
                                    "020|MUXX|MUXX||06.167.186/0001-54\r\n"
                                    "021|TKTCAR|TKTCAR|032|47.866.934/0001-74\r\n"
                                    "022|PREMMIA|||\r\n"
                                    "023|NEUS|||04.815.773/0001-87\r\n"
                                    "025|ALGORIX|||05.903.733/0001-50\r\n"
                                    "026|SENFF|||11.970.623/0001-03\r\n"
                                    "027|VERYCARD|||\r\n"
                                    "043|FILLIP|FILLIP||\r\n"
                                    "044|VISANET|CIELO|012|01.027.058/0001-91\r\n"
                                    "045|ELAVON|ELAVON||12.592.831/0001-89\r\n"
                                    "046|LIBCARD|LIBERCARD||09.370.323/0001-41\r\n"
                                    "047|RV|RV||05.022.353/0001-06\r\n"
                                    "048|FSTDATA|BIN||04.962.772/0001-65\r\n"
                                    "049|FDCORBAN|FDCORBAN||04.962.772/0001-65\r\n"
                                    "050|CONDUCT|CONDUCTOR||03.645.772/0001-79\r\n"
                                    "052|REDECARD|REDE|025|01.425.787/0001-04\r\n"
                                    "053|CREDSYST|CREDSYSTEM||04.670.195/0001-38\r\n"
                                    "054|ICARDS|INFOCARDS||01.583.361/0001-70\r\n"
                                    "056|NDDCARGO|NDDCARGO||06.255.692/0001-03\r\n"
                                    "057|BANRISUL|VERO||92.702.067/0001-96\r\n"
                                    "058|GLOBAL|GLOBAL||17.887.874/0001-05\r\n"
                                    "059|GAX|GAX||28.653.025/0001-03\r\n"
                                    "060|STONE|STONE||16.501.555/0001-57\r\n"
                                    "061|DMCARD|DMCARD||16.581.207/0001-37\r\n"
                                    "062|CTF|CTF||72.840.002/0001-08\r\n"
                                    "063|TKTLOG|TICKETLOG||03.506.307/0001-57\r\n"
                                    "064|GETNET|GETNET||10.440.482/0001-54\r\n"
                                    "065|VCMAIS|VCMAIS||\r\n"
                                    "066|SAFRA|SAFRA|005|58.160.789/0001-28\r\n"
                                    "067|PAGSEG|PAGSEG||08.561.701/0001-01\r\n"
                                    "068|BEBLUE|BEBLUE||20.551.972/0001-81\r\n"
                                    "069|MERCPAG|MERCPAG||10.573.521/0001-91\r\n"
                                    "070|FEPAS|FEPAS||\r\n"
                                    "071|ACCENTIV|||59.158.642/0001-66\r\n"
                                    "072|ASPEB|||34.889.238/0001-31\r\n"
                                    "073|FLEETCOF|||72.840.002/0001-08\r\n"
                                    "074|VALLEEXP|||27.175.514/0001-34\r\n"
                                    "075|GOLDICAR|||20.217.208/0001-74\r\n"
                                    "076|FLEETCOR|||72.840.002/0001-08\r\n"
                                    "077|GREENCAR|||92.559.830/0001-71\r\n"
                                    "078|FLEETCAR|||\r\n"
                                    "079|DAYCARD|||08.644.984/0001-55\r\n"
                                    "080|GREENCF|||\r\n"
                                    "081|VERDECAR|||01.722.480/0001-67\r\n"
                                    "082|HUBPREPA|||23.484.182/0001-19\r\n"
                                    "083|GOODCARD|GOODCARD||10.956.143/0001-25\r\n"
                                    "084|JGV|JGV||\r\n"
                                    "085|RVCARDS|||27.509.356/0001-01\r\n"
                                    "086|REDEUSE|||13.147.504/0001-80\r\n"
                                    "087|SOFTLAB|||\r\n"
                                    "088|NUCASH|||\r\n"
                                    "089|VELOE|VELOE||04.740.876/0001-25\r\n"
                                    "090|IZPAY|IZPAY||24.734.420/0001-60 \r\n"
                                    "091|BANCOPAN|||59.285.411/0001-13\r\n"
                                    "092|REDETREL|||09.437.293/0001-43\r\n"
                                    "093|WIZEO|||69.034.668/0001-56\r\n"
                                    "094|VALOREM|||18.488.755/0004-95\r\n"
                                    "095|ALELO|ALELO||04.740.876/0001-25\r\n"
                                    "096|VEE|VEE||26.401.688/0001-05\r\n"
                                    "097|PASSEPAY|PASSEPAY||\r\n"
                                    "098|ITAU|ITI||60.701.190/0001-04\r\n"
                                    "099|TICKET|TICKET||47.866.934/0001-74\r\n"
                                    "100|DEMO|DEMO||06.167.186/0001-54\r\n"
                                    "101|C6BANK|C6BANK||31.872.495/0001-72\r\n"
                                    "102|AME|AME||32.778.350/0001-70\r\n"
                                    "103|PAGBANK|PAGBANK||08.561.701/0001-01\r\n"
                                    "104|RAPPI|RAPPI||26.900.161/0001-25\r\n"
                                    "105|SENFF|SENFF||11.970.623/0001-03\r\n"
                                    "106|BCARD|BANESECARD||03.847.413/0001-02\r\n"
                                    "107|ALELO|ALELO||04.740.876/0001-25\r\n"
                                    "108|C6PIX|C6PIX||31.872.495/0001-72\r\n"
                                    "109|PAGSEGURO|PAGSEGURO||08.561.701/0062-23";

// The table text's split: "|" separates, an empty field between two separators counts, a
// separator at the very end adds none, and a field opened by a double quote runs to the next
// one (the quotes dropped, the character after the closing one taken as the separator).
QStringList DividirLinhaRedesPayGo(const QString& linha)
{
    QStringList campos;
    // Index where the next field starts. "008|TRIBANCO||034|" gives four fields, "008",
    // "TRIBANCO", "" and "034": after the last separator i equals n and the loop ends without a
    // fifth.
    qsizetype i = 0;
    const qsizetype n = linha.size();
    while (i < n) {
        QString campo;
        if (linha[i] == '"') {
            const qsizetype fecha = linha.indexOf('"', i + 1);
            // A quote that is not closed takes the rest of the line, separators included.
            if (fecha < 0) {
                campo = linha.mid(i + 1);
                i = n;
            } else {
                campo = linha.mid(i + 1, fecha - i - 1);
                // Steps over the closing quote and the separator after it: in "A|B"|C, quotes
                // included, the closing quote is at 4 and the next field starts at 6. When the
                // quoted field is the last one, i lands past n, which the loop condition accepts.
                i = fecha + 2;
            }
        } else {
            const qsizetype sep = linha.indexOf('|', i);
            if (sep < 0) {
                campo = linha.mid(i);
                i = n;
            } else {
                campo = linha.mid(i, sep - i);
                i = sep + 1;
            }
        }
        campos << campo;
    }
    return campos;
}

} // namespace

QString TZEDiTEFPayGoRede::CodigoSATTexto() const
{
    // Padding adds zeros but cuts nothing: 12 gives "012", 5 gives "005", and a number of four
    // digits stays whole.
    return QString::number(CodigoSAT).rightJustified(3, '0');
}

QString RecursoTextoTef(const QString& nome)
{
    // The name is matched without regard to case. An unknown name raises instead of giving an
    // empty text, so a wrong NomeRecurso shows up as an exception out of the first lookup that
    // needs the built-in table.
    if (nome.compare("RedesPayGo", Qt::CaseInsensitive) == 0)
        return QString::fromLatin1(TextoRedesPayGo);
    throw EZEDiTEFErro("Recurso não encontrado: " + nome);
}

TZEDiTEFPayGoTabelaRedes::TZEDiTEFPayGoTabelaRedes(const QString& nomeArquivo, const QString& nomeRecurso)
    : NomeArquivo(nomeArquivo), NomeRecurso(nomeRecurso)
{
    // The path is settled here, once. The program's folder is known only when the application
    // object exists; a table constructed before that looks in the current folder instead.
    if (NomeArquivo.isEmpty()) {
        const QString pasta =
            QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
        NomeArquivo = pasta + "/RedesPayGo.txt";
    }
    if (NomeRecurso.isEmpty())
        NomeRecurso = "RedesPayGo";
}

bool TZEDiTEFPayGoTabelaRedes::Carregar()
{
    // Emptied first because CarregarDeLista appends. The flag goes down too, so if reading raises,
    // the table stays marked as not loaded and the next lookup tries again.
    redes_.clear();
    carregada_ = false;
    // The built-in text is used only when the file is absent. A file that exists but has no usable
    // line still counts as loaded and leaves the table empty.
    bool ok = CarregarDoArquivo();
    if (!ok)
        ok = CarregarDoRecurso();
    carregada_ = ok;
    return ok;
}

bool TZEDiTEFPayGoTabelaRedes::CarregarDoArquivo()
{
    // False means "no file", the one case in which Carregar falls back to the built-in text. A
    // file that exists but cannot be opened raises below, so the shop's table is not silently
    // swapped for the built-in one.
    if (NomeArquivo.isEmpty() || !QFile::exists(NomeArquivo))
        return false;
    QFile f(NomeArquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EZEDiTEFArquivo("Erro ao ler o arquivo: " + NomeArquivo);
    // Latin-1 turns each byte into one character, so decoding cannot fail whatever the file holds.
    // Called directly, this method appends to the list and leaves carregada_ alone; the first
    // lookup on a table not yet loaded then clears it and loads again.
    CarregarDeLista(LinhasTextoTef(QString::fromLatin1(f.readAll())));
    return true;
}

bool TZEDiTEFPayGoTabelaRedes::CarregarDoRecurso()
{
    // There is no false result here: either the text is found and read, or RecursoTextoTef raises.
    CarregarDeLista(LinhasTextoTef(RecursoTextoTef(NomeRecurso)));
    return true;
}

void TZEDiTEFPayGoTabelaRedes::CarregarDeLista(const QStringList& linhas)
{
    // Appends to redes_ without clearing it or checking for repeated codes. Lines that do not fit
    // are skipped one by one, so a bad line does not stop the rest from loading.
    for (const QString& linha : linhas) {
        if (linha.startsWith('#'))
            continue;
        const QStringList campos = DividirLinhaRedesPayGo(linha);
        // Four fields are enough, since the splitter drops an empty CNPJ at the end:
        // "016|ORGCARD|||" arrives as "016", "ORGCARD", "" and "". An empty line gives no field
        // and is skipped here too.
        if (campos.size() < 4)
            continue;
        auto rede = std::make_unique<TZEDiTEFPayGoRede>();
        bool ok = false;
        // Read as decimal, so "044" is 44 and lookups take the plain number. A first field that is
        // not a number drops the line.
        rede->CodigoPayGo = campos[0].toInt(&ok, 10);
        if (!ok)
            continue;
        rede->NomePayGoIP = campos[1].trimmed();
        rede->NomePayGoWeb = campos[2].trimmed();
        bool satOk = false;
        const int sat = campos[3].toInt(&satOk, 10);
        // An empty or non-numeric SAT cell becomes 999, while "012" becomes 12. The CNPJ below is
        // kept exactly as written, without the trimming the names get.
        rede->CodigoSAT = satOk ? sat : 999;
        rede->CNPJ = campos.size() > 4 ? campos[4] : QString();
        // The list holds pointers, so growing it moves the pointers and not the networks; an
        // address already handed out by a lookup survives later appends.
        redes_.push_back(std::move(rede));
    }
}

void TZEDiTEFPayGoTabelaRedes::CarregarSeNecessario()
{
    // Tests the flag and not the size, so a table that loaded empty is not read again on each
    // lookup.
    if (!carregada_)
        Carregar();
}

const TZEDiTEFPayGoRede* TZEDiTEFPayGoTabelaRedes::BuscarPorCodigo(int codigo)
{
    CarregarSeNecessario();
    // The first match in text order wins, and an unknown code gives null. The lookup is not const
    // because it may load the table first, and it can therefore raise the loading errors.
    for (const auto& r : redes_)
        if (r->CodigoPayGo == codigo)
            return r.get();
    return nullptr;
}

const TZEDiTEFPayGoRede* TZEDiTEFPayGoTabelaRedes::BuscarPorNomePayGoWeb(const QString& nome)
{
    CarregarSeNecessario();
    // Names were trimmed on loading, so trimming the key and ignoring case is enough: " cielo "
    // finds code 44 in the built-in table. Where a name repeats, the earlier line wins: "ALELO"
    // gives 95, not 107.
    const QString chave = nome.trimmed().toUpper();
    // No name is no network: an empty key would take the first network without a PayGo Web
    // name and give a response some acquirer's CNPJ.
    if (chave.isEmpty())
        return nullptr;
    for (const auto& r : redes_)
        if (r->NomePayGoWeb.toUpper() == chave)
            return r.get();
    return nullptr;
}

TZEDiTEFPayGoTabelaRedes& TabelaRedesPayGo()
{
    // Constructed on the first call with the default file and resource names, and kept until the
    // program ends; construction itself reads nothing.
    static TZEDiTEFPayGoTabelaRedes tabela;
    return tabela;
}
