// The openers of the payables and receivables screen: the multiple settlement, the commission,
// the boletos of the marked receivables, the service order of a receivable and the entry's
// document kept on the finance FTP server.
#include "finance/ui/cpr_contas.h"

#include "finance/campos_lancamento.h"
#include "finance/ganchos_financeiro.h"
#include "finance/identidade_recpag.h"
#include "finance/nfse_contas.h"
#include "finance/ui/baixa_multipla.h"
#include "finance/ui/emissao_boletos.h"
#include "finance/ui/lancar_comissao.h"

#include "core/config/settings.h"
#include "core/db/qv_db.h"
#include "core/files/file_routines.h"
#include "core/net/download.h"
#include "core/net/ftp_routines.h"
#include "core/net/transferencia_ftp.h"
#include "core/services/mensagem.h"
#include "core/session/company_lists.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/sql/sql_error.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/silent_abort.h"
#include "platform/widgets/ctrl_tdb_grid.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QUrl>
#include <optional>

using namespace lancamento;

namespace {

// The folder where the entries' documents live on this machine.
QString PastaDocumentosFinanceiro()
{
    // The path ends in a slash because callers append the file name straight to it: with nome
    // "doc_id57" the result ends in "/nuvem/finpdf/doc_id57.pdf".
    const QString pasta = PastaPrograma() + "/nuvem/finpdf/";
    QDir().mkpath(pasta);
    return pasta;
}

// The four settings an FTP transfer needs. They count as complete only when none is an empty text;
// nothing is trimmed, so a lone space passes as filled.
struct FtpFinanceiro
{
    QString endereco, pasta, usuario, senha;
    bool completo() const
    {
        return !endereco.isEmpty() && !pasta.isEmpty() && !usuario.isEmpty() && !senha.isEmpty();
    }
};

FtpFinanceiro LerFtpFinanceiro()
{
    // This is aggregate initialisation, so the values must stay in the order the fields are
    // declared: address, folder, user, password. All four are strings, and a swap would still
    // compile.
    return {Settings().text("FtpEnderecoFinanceiro"), Settings().text("FtpPastaFinanceiro"),
            Settings().text("FtpUsuarioFinanceiro"), Settings().text("FTPSenhaFinanceiro")};
}

bool FtpConfigurado(const FtpFinanceiro& ftp)
{
    if (ftp.completo())
        return true;
    MostrarMensagem(NomeUsuario +
                        ", defina primeiro na configuração de FTP do financeiro qual o endereço, pasta, "
                        "usuário e senha na web para armazenar os arquivos !!!",
                    "Atenção", "OK", {.cor = Vermelho});
    return false;
}

// The finance FTP settings once they are complete and the current entry is saved; none (after
// the message) otherwise.
std::optional<FtpFinanceiro> FtpDoLancamento(TCprContas& tela, const std::function<bool()>& gravarPendente)
{
    const FtpFinanceiro ftp = LerFtpFinanceiro();
    // The settings are tested first, so an incomplete configuration ends here with its message and
    // the pending edit is not saved. The dataset is looked at only after the save has run.
    if (!FtpConfigurado(ftp) || !gravarPendente())
        return std::nullopt;
    Dataset& ds = tela.arq().RecPag;
    if (!ds.active() || ds.isEmpty())
        return std::nullopt;
    return ftp;
}

} // namespace

// The opener sits in a std::function variable, so other code can assign a different one;
// NewLupaClick calls whatever it holds at that moment. It must never be left empty, since calling
// an empty std::function throws.
std::function<bool(const QString&)> AbridorDocumentoFinanceiro = [](const QString& arquivo) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo));
};

void TCprContas::BtBaixaMultiplaClick()
{
    if (!gravarPendente())
        return;
    // The entry's recno is read after the save and before the settlement opens, so that the reload
    // afterwards can return to the same entry.
    const QString recno = Texto(arq_->RecPag, "recno");
    auto* baixa = new TBaixaMultipla;
    baixa->MontaBaixaMultipla(tipo());
    recarregarEm(recno);
}

void TCprContas::ComissaoClick()
{
    if (!gravarPendente())
        return;
    Dataset& ds = arq_->RecPag;
    if (!ds.active() || ds.isEmpty())
        return;
    const QString recno = Texto(ds, "recno");
    // The document is trimmed before the test, so one made only of spaces is refused like an empty
    // one.
    if (Texto(ds, "documento").trimmed().isEmpty()) {
        MostrarMensagem(
            "É necessário ter o Documento Preenchido, pois é o vínculo entre a Conta e a Comissão", "Atenção",
            "OK", {.cor = Vermelho});
        DbgRecPag->setFocus();
        return;
    }
    auto* comissao = new TFrmCprLancarComissao;
    // The commission receives the expected value (valorprevisto) as money text, together with the
    // recno of the entry it belongs to.
    comissao->Executar(TextoDinheiro(Valor(ds, "valorprevisto")), recno);
    recarregarEm(recno);
}

void TCprContas::BtBoletoClick()
{
    if (!gravarPendente())
        return;
    const QString recno = Texto(arq_->RecPag, "recno");
    // The boletos routine is handed the SQL text of the list now open, not the rows or the current
    // entry.
    GerarBoletoContasMarcadas(arq_->RecPag.sql(), this);
    recarregarEm(recno);
    DbgRecPag->setFocus();
}

// Opens the service order of the current entry, first generating one when its documentoauxiliar
// does not start with "OS". Each refusal, a "no" to the question and an empty generated number end
// the click before any order is opened.
void TCprContas::BtNfeServicoClick()
{
    Dataset& ds = arq_->RecPag;
    if (!ds.active() || ds.isEmpty())
        return;
    const bool zuzuverida = EstadoVariaveis().NomeModulo.contains("Zuzuverida");
    if (!zuzuverida) {
        try {
            // ExigirNumeroCaixa gives up by throwing SilentAbort; catching it here ends the click
            // without a further message.
            ExigirNumeroCaixa();
        } catch (const SilentAbort&) {
            return;
        }
    }
    const QString recno = Texto(ds, "recno");
    QString numero = Texto(ds, "documentoauxiliar").trimmed();
    // A number such as "OS123" is taken as an existing order and skips the whole generation. The
    // comparison is case sensitive, so "os123" goes through the refusal check below instead.
    if (!numero.startsWith("OS")) {
        if (const QString recusa = RecusaOrdemServico(numero); !recusa.isEmpty()) {
            MostrarMensagem(NomeUsuario + recusa, "Atenção", "OK", {.cor = Vermelho});
            DbgRecPag->setFocus();
            return;
        }
        // From here on numero holds only what the generation returns, so the old auxiliary
        // document can't be opened as an order by mistake.
        numero.clear();
        const ServicoDaNota s = ServicoParaNota(QvDbGlobal().Rede);
        if (!s.recusa.isEmpty()) {
            MostrarMensagem(NomeUsuario + s.recusa, "Atenção", "ERRO", {.cor = Vermelho});
            return;
        }
        if (MostrarMensagem(
                NomeUsuario + ", deseja gerar nota fiscal eletrônica de serviço pra esse valor financeiro ?",
                "Responda-me", "?", {.cor = Amarelo}) != "SIM")
            return;
        try {
            // A refusal by the business rules shows its own text and reloads the list at the
            // entry, while a database error shows the message and leaves the list as it is.
            numero = GerarOrdemServicoDoLancamento(QvDbGlobal().Rede, recno, s.servico, CodigoMaquina,
                                                   NomeUsuario);
        } catch (const OrdemServicoRecusada& recusa) {
            MostrarMensagem(NomeUsuario + recusa.texto(), "Atenção", "OK", {.cor = Vermelho});
            recarregarEm(recno);
            return;
        } catch (const SqlError& erro) {
            MostrarMensagem(NomeUsuario + ", a ordem de serviço não foi gravada: " + erro.message(),
                            "Atenção", "OK", {.cor = Vermelho});
            return;
        }
        if (numero.isEmpty())
            return;
        recarregarEm(recno);
    }
    showMinimized();
    FinanceiroAbrirOrdemServico(numero, zuzuverida);
    // The screen comes back maximized whatever its size was before the order was opened.
    showMaximized();
    DbgRecPag->setFocus();
}

void TCprContas::NewUploadClick()
{
    const std::optional<FtpFinanceiro> ftp = FtpDoLancamento(*this, [this] { return gravarPendente(); });
    if (!ftp)
        return;
    Dataset& ds = arq_->RecPag;
    FileRequest pedido;
    pedido.title = "Documento do lançamento";
    pedido.filter = "Pdf (*.pdf)";
    pedido.parent = this;
    const QStringList escolhido = DialogService::current().chooseFiles(pedido);
    // A cancelled dialog returns an empty list, which must be caught before first() is called
    // below.
    if (escolhido.isEmpty())
        return;
    // The document is named after the entry's identity: an entry written elsewhere without one
    // gets it now, or every such entry would share one name and one document on the server.
    QString id;
    try {
        const qint64 identidade = GarantirIdRecpag(QvDbGlobal().Rede, Texto(ds, "recno"));
        if (identidade <= 0)
            return;
        id = QString::number(identidade);
    } catch (const SqlError& erro) {
        MostrarMensagem(NomeUsuario + ", transferência não foi efetivada !!! " + erro.message(), "Atenção",
                        "OK", {.cor = Vermelho});
        return;
    }
    // For id 57 the base name is "doc_id57", and that is what docftp stores, without extension.
    // NewLupaClick relies on this when it appends ".zip" to fetch and ".pdf" to open.
    const QString nome = "doc_id" + id;
    const QString pasta = PastaDocumentosFinanceiro();
    // QFile::copy does not overwrite an existing file, so without this removal a second upload for
    // the same entry would fail.
    QFile::remove(pasta + nome + ".pdf");
    QFile::remove(pasta + nome + ".zip");
    bool enviado = QFile::copy(escolhido.first(), pasta + nome + ".pdf");
    if (enviado) {
        try {
            CompactarArquivo(pasta + nome + ".pdf", pasta + nome + ".zip");
        } catch (const std::exception&) {
            enviado = false;
        }
    }
    // The outcome of a transfer is a shared variable. Clearing it first keeps an "S" left by an
    // earlier transfer from passing for this one. The && chain then skips the transfer when the
    // copy or the compression failed.
    ResultadoTransferencia.clear();
    enviado = enviado &&
              EnviarArquivoFtp(pasta, ftp->pasta, nome + ".zip", ftp->endereco, ftp->usuario, ftp->senha) &&
              ResultadoTransferencia == "S";
    if (!enviado) {
        MostrarMensagem(NomeUsuario + ", transferência não foi efetivada !!!", "Atenção", "OK",
                        {.cor = Vermelho});
        return;
    }
    try {
        // docftp is written only after the transfer is confirmed, so a failed upload never makes
        // the entry point at a new document.
        QvDbGlobal().Rede.execute("update recpag set docftp=" + ColocarAspas(nome) +
                                  " where id_recpag=" + ColocarAspas(id));
    } catch (const SqlError& erro) {
        MostrarMensagem(NomeUsuario + ", transferência não foi efetivada !!! " + erro.message(), "Atenção",
                        "OK", {.cor = Vermelho});
        return;
    }
    // NewLupaClick reads docftp from the open dataset, so the list is reloaded to bring in the
    // name just written.
    recarregarEm(Texto(ds, "recno"));
}

void TCprContas::NewLupaClick()
{
    const std::optional<FtpFinanceiro> ftp = FtpDoLancamento(*this, [this] { return gravarPendente(); });
    if (!ftp)
        return;
    Dataset& ds = arq_->RecPag;
    const QString nome = Texto(ds, "docftp").trimmed();
    // An entry without a stored document ends the click silently.
    if (nome.isEmpty())
        return;
    const QString pasta = PastaDocumentosFinanceiro();
    ResultadoTransferencia.clear();
    // The remote folder is named as a folder when fetching.
    const QString remota = ftp->pasta.endsWith('/') ? ftp->pasta : ftp->pasta + "/";
    if (!ReceberArquivoFtp(pasta, remota, nome + ".zip", ftp->endereco, ftp->usuario, ftp->senha) ||
        ResultadoTransferencia != "S")
        return;
    // The archive is expected to contain a pdf with its own base name, which is how NewUploadClick
    // packs it.
    if (DescompactarArquivo(pasta, nome + ".zip", pasta, this))
        AbridorDocumentoFinanceiro(pasta + nome + ".pdf");
}
