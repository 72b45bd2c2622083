/*
 * Keeps track of which printer the reports and the raw print jobs use, and runs those raw jobs.
 * Report printing follows a name held in the session, while receipts go through one shared raw
 * printer object. Names are matched against a freshly read printer list, and the position found is
 * stored as text in IndiceImpressora, which later calls read back. Making a printer the default
 * also rewrites the user's CUPS options file. A raw job spans several calls of one function, so
 * its printer or text file stays open in static objects between them.
 */
#include "printing/ui/printer_choice.h"
#include "core/session/sessao.h"
#include "printing/ui/show_memo.h"

#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/files/report_helpers.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/ui/dialog_service.h"
#include "widgets/window_helpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QTextStream>
#include <stdexcept>

// Both names are references into the program's session: assigning to them writes the session's own
// fields.
QString& IndiceImpressoraAnterior = SessaoDoPrograma.sessao.IndiceImpressoraAnterior;
QString& NomeImpressoraInicial = SessaoDoPrograma.sessao.NomeImpressoraInicial;

namespace {

// The printer chosen for the reports; empty follows this user's default.
QString& Selecionada()
{
    return SessaoAtual().ImpressoraRelatorios;
}

// Applied to both sides of a comparison, so " hp laser " and "HP Laser" name the same printer.
QString Normalizada(const QString& nome)
{
    return nome.trimmed().toUpper();
}

// With two entries that differ only in case or outer blanks, the first one wins.
int Posicao(const QStringList& lista, const QString& nome)
{
    const QString procurado = Normalizada(nome);
    for (int i = 0; i < lista.size(); ++i)
        if (Normalizada(lista[i]) == procurado)
            return i;
    return -1;
}

// This user's printer options file, as the CUPS tools of the user read it.
QString ArquivoOpcoesUsuario()
{
    return QDir::homePath() + "/.cups/lpoptions";
}

} // namespace

// Built on the first call and shared from then on: the name, state and open job set by one caller
// are what the next one finds.
TRAWPrinter& PrintDos()
{
    static TRAWPrinter impressora;
    return impressora;
}

QString ImpressoraAtual()
{
    return Selecionada().isEmpty() ? NomeImpressoraPadrao() : Selecionada();
}

// The program's PDF printer is tested first because the scheduler has no queue for it. The
// comparison with it is exact, without the trimming and case folding used for list lookups.
bool ImpressoraDisponivel(const QString& nome)
{
    return nome == ImpressoraPdf || !QPrinterInfo::printerInfo(nome).isNull();
}

void AvisarImpressaoNaoFeita(const QString& nome)
{
    OpcoesMensagem opcoes;
    opcoes.cor = Vermelho;
    MostrarMensagem(NomeUsuario + ", não foi possível imprimir na impressora [" + nome + "] !!!", "Atenção",
                    "ERRO", opcoes);
}

int PosicaoImpressoraAtual()
{
    return PosicaoImpressora(ImpressoraAtual());
}

int PosicaoImpressora(const QString& nome)
{
    return Posicao(ListaImpressoras(), nome);
}

bool ExisteImpressoraSistema()
{
    const int posicao = PosicaoImpressoraAtual();
    if (posicao >= 0) {
        // Written only when a printer was found; otherwise the position kept earlier stays.
        IndiceImpressoraAnterior = QString::number(posicao);
        return true;
    }
    OpcoesMensagem opcoes;
    opcoes.cor = QColor(255, 255, 0);
    MostrarMensagem("Não existe impressora definida no seu Sistema Operacional, as funções de Impressão não "
                    "estarão disponíveis por este motivo!!! \n   Solução: Entre no seu administrador de "
                    "impressoras do seu Sistema Operacional e defina a Impressora que vai usar mesmo que não "
                    "exista uma impressora fisicamente falando (ligada ao seu micro), isto é necessário para "
                    "poder pré-visualizar as impressões em tela !!!",
                    "Atenção", "OK", opcoes);
    return false;
}

void LerTamanhoPapel()
{
    // A4 stands for the PDF printer, for a queue that is gone and for one that reports no valid
    // page size.
    QPageSize papel(QPageSize::A4);
    const QString nome = ImpressoraAtual();
    if (nome != ImpressoraPdf) {
        const QPrinterInfo info = QPrinterInfo::printerInfo(nome);
        if (!info.isNull() && info.defaultPageSize().isValid())
            papel = info.defaultPageSize();
    }
    const QSizeF mm = papel.size(QPageSize::Millimeter);
    // Stored as text in whole tenths: A4, 210 by 297 mm, gives "2100" and "2970".
    LarguraPapel = QString::number(qRound(mm.width() * 10));
    AlturaPapel = QString::number(qRound(mm.height() * 10));
}

// When the current printer is not in the list, the name stored before is left as it was.
void GuardarNomeImpressoraAtual()
{
    if (PosicaoImpressoraAtual() >= 0)
        NomeImpressoraInicial = ListaImpressoras().value(PosicaoImpressoraAtual());
}

void VerificarImpressoraPadrao(const QString& nomeEsperado)
{
    MostrarAlerta("Verificando Impressora Padrão", 0);
    GuardarNomeImpressoraAtual();
    // The test is against the user's default, not against the printer selected for the reports.
    // When they already match, neither IndiceImpressora nor the selection is touched. When the
    // expected printer is not in the list, IndiceImpressora becomes "-1" and the default stays.
    if (Normalizada(NomeImpressoraPadrao()) != Normalizada(nomeEsperado)) {
        const QStringList lista = ListaImpressoras();
        const int posicao = Posicao(lista, nomeEsperado);
        IndiceImpressora = QString::number(posicao);
        try {
            if (posicao >= 0)
                DefinirImpressoraPadrao(lista[posicao]);
        } catch (...) {
            // The alert has to be cleared on this path too, or it would stay on screen once the
            // exception leaves; the error itself is passed on to the caller.
            MostrarAlerta("", 0);
            throw;
        }
    }
    MostrarAlerta("", 0);
}

void DefinirImpressoraPadrao()
{
    const qint64 posicao = TextoParaInteiro(IndiceImpressora);
    if (posicao < 0)
        return;
    // The upper bound is checked before the position is narrowed to int and used as an index. With
    // three printers, positions 0 to 2 pass and 3 throws.
    const QStringList lista = ListaImpressoras();
    if (posicao >= lista.size())
        throw std::out_of_range(
            QString("Índice de impressora fora da lista (%1)").arg(posicao).toStdString());
    DefinirImpressoraPadrao(lista[int(posicao)]);
}

void DefinirImpressoraPadrao(const QString& dado)
{
    // The position is the printer's in the list as it stands now, whatever list the name came
    // from; a printer the list has keeps the list's spelling.
    const QStringList lista = ListaImpressoras();
    // A name the list lacks is still accepted: IndiceImpressora gets "-1" and the name is used as
    // the caller spelled it.
    const int posicao = Posicao(lista, dado);
    IndiceImpressora = QString::number(posicao);
    const QString nome = posicao >= 0 ? lista[posicao] : dado;
    // Set before the options file is written, so the reports already follow the new printer even
    // if the write below throws.
    Selecionada() = nome;
    if (nome == ImpressoraPdf)
        return; // the program's own printer is no printer of the scheduler

    // The user's options: the old "Default" line becomes a plain destination line, the chosen
    // printer's line (or a new one) becomes the default; options on the lines are kept.
    QStringList linhas;
    QFile antigo(ArquivoOpcoesUsuario());
    // A file that cannot be opened counts as empty, and the result then holds just the new default
    // line.
    if (antigo.open(QIODevice::ReadOnly | QIODevice::Text))
        linhas = QString::fromUtf8(antigo.readAll()).split('\n', Qt::SkipEmptyParts);
    bool achou = false;
    for (QString& linha : linhas) {
        QStringList partes = linha.split(' ');
        // Lines of another kind, or without a printer name, pass through unchanged.
        if (partes.size() < 2 || (partes[0] != "Dest" && partes[0] != "Default"))
            continue;
        const bool escolhida = partes[1].compare(nome, Qt::CaseInsensitive) == 0;
        // Choosing B turns "Default A sides=x" into "Dest A sides=x" and "Dest B" into "Default
        // B"; the remaining words are joined back in order.
        partes[0] = escolhida ? "Default" : "Dest";
        achou = achou || escolhida;
        linha = partes.join(' ');
    }
    if (!achou)
        linhas << "Default " + nome;
    QDir().mkpath(QDir::homePath() + "/.cups");
    // QSaveFile writes to a temporary file and replaces the real one only on commit, so a failed
    // open, write or commit leaves the earlier options intact.
    QSaveFile arquivo(ArquivoOpcoesUsuario());
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Text) ||
        arquivo.write((linhas.join('\n') + '\n').toUtf8()) < 0 || !arquivo.commit())
        throw std::runtime_error(
            ("Não foi possível definir a impressora padrão [" + nome + "]: " + arquivo.errorString())
                .toStdString());
}

void SelecionarImpressora(const QString& nome, int posicao)
{
    const QString limpo = nome.trimmed();
    const QStringList lista = ListaImpressoras();
    // A name wins over the position. With neither given, IndiceImpressora keeps its earlier value
    // and that one is used below.
    if (!limpo.isEmpty()) {
        PrintDos().PrinterName = limpo;
        IndiceImpressora = QString::number(Posicao(lista, limpo));
    } else if (posicao >= 0) {
        IndiceImpressora = QString::number(posicao);
    }
    const qint64 indice = TextoParaInteiro(IndiceImpressora);
    if (indice < 0 || indice >= lista.size()) {
        // An empty selection makes ImpressoraAtual fall back to the user's default, so the paper
        // size must be read after this. The raw printer still receives the name as given.
        Selecionada().clear();
        PrintDos().PrinterName = limpo;
        LerTamanhoPapel();
        return;
    }
    Selecionada() = limpo.isEmpty() ? lista[int(indice)] : lista.value(Posicao(lista, limpo));
    PrintDos().PrinterName = limpo;
    LerTamanhoPapel();
}

bool ExisteImpressora(const QString& nome, const QString& avisar, const QString& origem)
{
    // A blank name answers false at once, with no warning and no log entry.
    if (nome.trimmed().isEmpty())
        return false;
    if (Posicao(ListaImpressoras(), nome) >= 0)
        return true;
    const QString origemMinuscula = origem.toLower();
    // This is a substring test, so a part such as "term" counts as well. An empty origin is
    // excluded explicitly because every string contains the empty one.
    const bool maquinaMovel =
        !origemMinuscula.isEmpty() && QString("tablet,terminal,pocket").contains(origemMinuscula);
    if (avisar == "S" && !maquinaMovel) {
        OpcoesMensagem opcoes;
        opcoes.cor = Vermelho;
        opcoes.tempo = 5;
        MostrarMensagem(
            NomeUsuario + ", a impressora [" + nome +
                "] não foi encontrada na lista de impressoras disponiveis não será possível Imprimir !!!",
            "Atenção", "ERRO", opcoes);
    }
    GravarLog(origem, "Impressora [" + nome +
                          "] não encontrada na relação de impressoras disponiveis para o micro [" +
                          NomeMaquinaLocal + "]");
    return false;
}

void EscolherImpressora()
{
    const QStringList lista = ListaImpressoras();
    // A current printer missing from the list gives -1, which is raised to 0 so that the first
    // item starts out selected.
    const auto escolhida = DialogService::current().input({.kind = InputRequest::Kind::Item,
                                                           .title = "Escolher Impressora",
                                                           .label = "Defina a impressora",
                                                           .items = lista,
                                                           .current = std::max(0, PosicaoImpressoraAtual())});
    if (!escolhida)
        return;
    // By its name: a queue added or removed while the list was open moves the others.
    DefinirImpressoraPadrao(*escolhida);
}

namespace {

// The one text file of the file modes, open between an opening and a closing call.
struct ArquivoDos
{
    QFile arquivo;
    // Kept from the opening call: closing and showing the file use this name, whatever file name
    // those later calls pass.
    QString nome;
};

ArquivoDos& Arquivo()
{
    static ArquivoDos a;
    return a;
}

} // namespace

void AvisarFalhaImpressao(const TRAWPrinter& impressora)
{
    OpcoesMensagem opcoes;
    opcoes.cor = Vermelho;
    MostrarMensagem(NomeUsuario + ", não foi possível imprimir na impressora [" + impressora.PrinterName +
                        "] (" + impressora.lastError() + ") !!!",
                    "Atenção", "ERRO", opcoes);
    GravarLog("Impressora",
              "Falha de impressão na impressora [" + impressora.PrinterName + "]: " + impressora.lastError());
}

// A job is an opening call, line calls and a closing call. The opening call also writes its own
// `linha` unless it closes too; a closing call ignores `linha`.
bool ImpressaoDos(const QString& modo, const QString& linha, const QStringList& memo, bool mostrarMemo,
                  const QString& arquivo, bool abrir, bool fechar)
{
    const bool emArquivo = modo == "F" || modo == "V";
    const QString nome = arquivo.trimmed().isEmpty() ? QString("PrintDos.txt") : arquivo;
    TRAWPrinter& impressora = PrintDos();
    bool ok = true;
    if (abrir) {
        if (emArquivo) {
            // Only one text job can be open: starting another closes the previous file first.
            Arquivo().arquivo.close();
            Arquivo().arquivo.setFileName(nome);
            Arquivo().nome = nome;
            ok = Arquivo().arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
        } else {
            impressora.PrinterName.clear();
            impressora.GetDefaultPrinter();
            ok = impressora.Open();
            if (!ok) {
                // Nothing may be lost in silence: the job is dropped and the user told.
                impressora.Abort();
                AvisarFalhaImpressao(impressora);
                return false;
            }
        }
    }
    if (fechar) {
        if (emArquivo) {
            // Closing flushes the buffered lines, so it must come before the copy below.
            Arquivo().arquivo.close();
            const QFileInfo origem(Arquivo().nome);
            const QString destino = CaminhoSistema("txt/" + origem.fileName());
            QDir().mkpath(QFileInfo(destino).path());
            // A job written in the text folder itself is already in its place; one that could not
            // be copied there stays where it was written.
            if (origem.canonicalFilePath() != QFileInfo(destino).canonicalFilePath()) {
                ok = CopiarArquivo(origem.absoluteFilePath(), destino);
                if (ok)
                    QFile::remove(origem.absoluteFilePath());
            }
        } else if (impressora.state() != 0 && !impressora.Close()) {
            impressora.Abort();
            AvisarFalhaImpressao(impressora);
            return false;
        }
    } else if (emArquivo) {
        if (Arquivo().arquivo.isOpen())
            ok = Arquivo().arquivo.write((linha + "\n").toLocal8Bit()) >= 0;
    } else if (impressora.state() == 3) {
        // Receipt printers speak the shops' 8-bit code page.
        if (!impressora.WriteLine(linha.toLatin1())) {
            impressora.Abort();
            AvisarFalhaImpressao(impressora);
            return false;
        }
    }
    if (mostrarMemo && emArquivo) {
        const QString nomeArquivo = QFileInfo(Arquivo().nome).fileName();
        // The typed null selects the overload that takes an editor instead of a list of lines.
        if (memo.isEmpty())
            MostrarMemo(static_cast<const QPlainTextEdit*>(nullptr), nomeArquivo, {}, {}, {}, {}, {}, {});
        else
            MostrarMemo(memo, nomeArquivo, {}, {}, {}, {}, {}, {});
    }
    return ok;
}

void EscolherImpressoraDos(const QString& nome, const QString& parametro, const QString& tipo)
{
    // For "laser" the printer becomes the user's default; any other type changes just the
    // selection. The raw printer's name is set here because the laser path does not set it.
    auto usar = [&](const QString& impressora) {
        PrintDos().PrinterName = impressora.trimmed();
        if (tipo == "laser")
            VerificarImpressoraPadrao(impressora);
        else
            SelecionarImpressora(impressora, -1);
    };
    auto padraoDoSistema = [] {
        PrintDos().PrinterName.clear();
        PrintDos().GetDefaultPrinter();
    };
    if (!nome.trimmed().isEmpty() && ExisteImpressora(nome, "S", parametro)) {
        usar(nome);
        padraoDoSistema();
        return;
    }
    // Reached also when a name was given but not found. A configured network printer settles the
    // choice: if it is missing, the raw printer goes to the default and the local setting is not
    // tried.
    const QString rede = Settings().text("ImpressoraPadraoPreContaRede");
    if (!rede.trimmed().isEmpty()) {
        if (ExisteImpressora(rede, "S", parametro))
            usar(rede);
        else
            padraoDoSistema();
        return;
    }
    // When this one is blank or not found either, the printers stay as they were.
    const QString local = Settings().text("ImpressoraPadraoPreConta");
    if (!local.trimmed().isEmpty() && ExisteImpressora(local, "S", parametro))
        usar(local);
}
