// What the NFC-e form does with its document: loading it (the caller minimised meanwhile),
// showing it, sending it, the answers shown, the command line, the unattended mode, the
// cancellation of the command line, and the form's registration.
#include "fiscal/nfce/ui/form_nfce.h"
#include "fiscal/nfce/ui/lista_nfce.h"

#include "core/business/codigos_endereco.h"
#include "core/config/config_flags.h"
#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/services/janelas_registradas.h"
#include "core/services/mensagem.h"
#include "core/services/notas_fiscais_registradas.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/text/conversoes.h"
#include "fiscal/danfe/nfce_danfce.h"
#include "fiscal/nfce/issuing/acoes_nfce.h"
#include "fiscal/nfce/issuing/cancelamento_nfce.h"
#include "fiscal/nfce/issuing/contexto_nfce.h"
#include "fiscal/nfce/issuing/danfe_nfce.h"
#include "fiscal/nfce/issuing/envio_nfce.h"
#include "fiscal/nfce/issuing/montar_nfce.h"
#include "fiscal/nfce/issuing/totais_nfce.h"
#include "fiscal/nfce/issuing/tributacao_nfce.h"
#include "fiscal/nfce/issuing/validacao_nfce.h"
#include "fiscal/nfce/ui/emissao_movimento_nfce.h"
#include "fiscal/nfe/component/zedi_nfe.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/message_service.h"
#include "platform/ui/silent_abort.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <optional>

namespace {

// The messages of an unattended form: written to the activity log, answered as nobody answers.
class MensagensOrientadas : public MessageService
{
public:
    QString show(const MessageRequest& pedido) override
    {
        GravarLog("NFC-e orientada", pedido.title + ": " + pedido.text);
        return MessageService::defaultAnswer(pedido, QStringLiteral("NAO"));
    }
};

} // namespace

std::function<void(bool)>& BaixarSchemas()
{
    static std::function<void(bool)> baixar;
    return baixar;
}

void TDefinirImpConfig::DefinirImpressora(TZEDiNFeDANFCeFortes& recibo)
{
    // The job goes to the consumer-note printer by name; the user's default printer stays.
    const QString nome = Impressora.trimmed().isEmpty()
                             ? Settings().text("ImpressoraNotaConsumidor").trimmed()
                             : Impressora.trimmed();
    if (!definida_)
        anterior_ = recibo.Impressora;
    definida_ = true;
    recibo.Impressora = nome;
}

void TDefinirImpConfig::RestaurarImpressora(TZEDiNFeDANFCeFortes& recibo)
{
    if (definida_)
        recibo.Impressora = anterior_;
    definida_ = false;
}

void TNotaFiscalEletronicaConsumidor::DefinirOrientada()
{
    setToolTip(QStringLiteral("orientada"));
    PnEscolherNota->setOrientada(true);
    if (!mensagensAntes_)
        mensagensAntes_ = MessageService::install(std::make_unique<MensagensOrientadas>());
}

QString TNotaFiscalEletronicaConsumidor::Aviso(const QString& texto, const QString& titulo,
                                               const QString& tipo)
{
    return MostrarMensagem(NomeUsuario + ", " + texto, titulo, tipo, {.cor = Vermelho});
}

void TNotaFiscalEletronicaConsumidor::ExibirErroAplicacao(const QString& mensagem)
{
    if (Orientada())
        return;
    MostrarMensagem(NomeUsuario + ", aconteceu o seguinte erro: \r\n" + mensagem.trimmed(), "Atenção", "OK",
                    {.cor = Amarelo, .tempo = 15});
}

void TNotaFiscalEletronicaConsumidor::RestaurarChamador()
{
    if (chamador_) {
        chamador_->setWindowState(chamador_->windowState() & ~Qt::WindowMinimized);
        chamador_ = nullptr;
    }
}

bool TNotaFiscalEletronicaConsumidor::MostrarNotaFiscal(QWidget* chamador, const QString& empresa,
                                                        const QString& numero, const QString& cliente,
                                                        const QString& ordem, bool mostrarModal,
                                                        const QString& observacao,
                                                        const QString& nomeDoChamador)
{
    // The caller by the name it gave, else by its form's name ("EstoqueSaida" for the screen of
    // class TEstoqueSaida).
    QString nomeChamador =
        !nomeDoChamador.isEmpty() ? nomeDoChamador : (chamador ? chamador->objectName() : QString());
    if (nomeChamador.size() > 1 && nomeChamador.startsWith('T') && nomeChamador.at(1).isUpper())
        nomeChamador = nomeChamador.mid(1);
    if (chamador && chamador != this &&
        nomeChamador.compare("NotaFiscalEletronicaConsumidor", Qt::CaseInsensitive) != 0) {
        chamador_ = chamador;
        chamador->setWindowState(chamador->windowState() | Qt::WindowMinimized);
    }
    // The list's row reloaded into the form: a refusal leaves the form open on its list, and its
    // caller minimised, for the row's own action to go on (a cancelled note whose sale was undone
    // is still printed, mailed or asked about from its row).
    const bool recarga = chamador == this;
    DocumentoNFCe doc;
    const CargaNFCe carga =
        MostrarDocumentoNFCe(doc, empresa, numero, cliente, ordem, observacao, nomeChamador);
    if (carga == CargaNFCe::NaoEncontrada || carga == CargaNFCe::ProblemaConfiguracao) {
        // Nothing to issue: the form goes and its caller comes back.
        if (!recarga) {
            RestaurarChamador();
            hide();
        }
        return false;
    }
    doc_ = doc;
    carregado_ = carga == CargaNFCe::Carregada;
    PreencherDocumento();
    PnEscolherNota->setDocumentoCarregado(doc_.Empresa, doc_.Numero);
    // The list's filter starts from the loaded document: its company, every state of its notes.
    PnEscolherNota->NotaFiscalEmpresa->setText(empresa);
    if (carregado_ && !doc_.Numero.isEmpty())
        PnEscolherNota->NotaFiscalStatus->clear();
    btnCriarEnviar->setEnabled(carregado_ && TemDireito("nfceemitir", false));
    if (!carregado_) {
        if (!recarga)
            RestaurarChamador();
        return false;
    }
    // This machine's consumer-note printer prints the receipts of the form.
    if (!Settings().text("ImpressoraNotaConsumidor").trimmed().isEmpty()) {
        if (!definirImp_)
            definirImp_ = std::make_unique<TDefinirImpConfig>();
        definirImp_->DefinirImpressora(*recibo_);
    }
    ConfigurarComponentes();
    switch (DestinoDaCargaNFCe(nomeChamador, mostrarModal)) {
    case DestinoCargaNFCe::EnviarAgora: {
        // The cashier sees which movement is being issued until the send is over, whatever
        // way it ends.
        const AlertaAberto aviso("Gerando NFCe movimento de número: " + doc_.Numero);
        // What showing the form would run, once: a document the command line names reloads
        // here, and does not come back to this point a second time.
        if (!mostrado_) {
            mostrado_ = true;
            FormShow();
        }
        envioImediato_ = true;
        btnCriarEnviarClick(false);
        envioImediato_ = false;
        break;
    }
    case DestinoCargaNFCe::MostrarModal:
        if (!isVisible())
            ExecModal(*this);
        break;
    case DestinoCargaNFCe::ChamadorMostra:
    case DestinoCargaNFCe::Nada:
        break;
    }
    return true;
}

bool TNotaFiscalEletronicaConsumidor::RecarregarDocumentoSelecionado(const QString& empresa,
                                                                     const QString& numero,
                                                                     const QString& cliente)
{
    if (numero.trimmed().isEmpty())
        return false;
    return MostrarNotaFiscal(this, empresa, numero, cliente, EdtOrdem->text(), false, {});
}

void TNotaFiscalEletronicaConsumidor::PreencherDocumento()
{
    const DocumentoNFCe& d = doc_;
    const ContextoNFCe& p = d.Partes;
    EdtArquivo->setText(d.Tabela);
    EdtEmpresa->setText(d.Empresa);
    EdtNumeroDocumento->setText(d.Numero);
    EdtMaquina->setText(d.Maquina);
    EdtRecno->setText(QString::number(d.Recno));
    EdtNumeroNF->setText(d.NumeroNF);
    EdtSerie->setText(d.Serie);
    EdtCfop->setText(d.Cfop);
    Edt_Cnf->setText(d.CodigoNumerico);
    EdtDataSaida->setText(d.DataSaida);
    EdtHoraSaida->setText(d.HoraSaida);
    EdtDataEmissao->setText(d.DataHoraEmissao);
    EdtAcrescimoTotal->setText(d.AcrescimoTotal);
    EdtImportacao->setText(d.Importacao);
    EdtOrdem->setText(d.Ordem);
    EdtFreteValor->setText(d.FreteValor);
    EdtFreteValor->setReadOnly(d.FreteSomenteLeitura);
    MemoObservacao->setPlainText(d.Observacoes.join('\n'));
    edtEmitCNPJ->setText(p.CnpjEmitente);
    edtEmitIE->setText(p.IeEmitente);
    edtEmitRazao->setText(p.RazaoSocialEmitente);
    edtEmitFantasia->setText(p.FantasiaEmitente);
    edtEmitFone->setText(p.TelefoneEmitente);
    edtEmitCEP->setText(p.CepEmitente);
    edtEmitLogradouro->setText(p.EnderecoEmitente);
    edtEmitNumero->setText(p.NumeroEmitente);
    edtEmitComp->setText(p.ComplementoEmitente);
    edtEmitBairro->setText(p.BairroEmitente);
    edtEmitCodCidade->setText(p.CodigoCidadeEmitente ? QString::number(p.CodigoCidadeEmitente) : QString());
    edtEmitCidade->setText(p.CidadeEmitente);
    edtEmitUF->setText(p.UfEmitente);
    EdtClienteRazaoSocial->setText(p.NomeDestinatario);
    EdtClienteFantasia->setText(p.FantasiaDestinatario);
    EdtClienteCnpj->setText(p.CnpjDestinatario);
    EdtClienteCpf->setText(p.CpfDestinatario);
    EdtClienteInscricao->setText(p.IeDestinatario);
    EdtClienteEndereco->setText(p.EnderecoDestinatario);
    EdtClienteNumero->setText(p.NumeroDestinatario);
    EdtClienteBairro->setText(p.BairroDestinatario);
    EdtClienteCidade->setText(p.CidadeDestinatario);
    EdtClienteUf->setText(p.UfDestinatario);
    EdtClienteCep->setText(p.CepDestinatario);
    EdtClienteEmail->setText(p.EmailDestinatario);
    for (QWidget* w : std::initializer_list<QWidget*>{ExportarLbUF, ExportarEdtUF, ExportarLbLocal,
                                                      ExportarEdtLocalEmbarq})
        w->setVisible(d.Exportacao);
    PgDados1->setTabVisible(PgDados1->indexOf(TbImportacao), d.ItensImportacao);
    const QList<ItemDeclaracaoImportacaoNFCe> importados = ItensDeclaracaoImportacaoNFCe(d);
    DbGridImport->setRowCount(int(importados.size()));
    for (int linha = 0; linha < importados.size(); ++linha) {
        const ItemDeclaracaoImportacaoNFCe& item = importados.at(linha);
        const QString celulas[] = {item.CodigoFabricante, item.Descricao, item.Desconto};
        for (int coluna = 0; coluna < 3; ++coluna)
            DbGridImport->setItem(linha, coluna, new QTableWidgetItem(celulas[coluna]));
    }
    LboxCpjCnpjAutXml->clear();
    LboxCpjCnpjAutXml->addItems(p.LeitoresXml);
    EdtMotivoContingencia->setText(p.MotivoContingencia);
    EdtDataHoraContingencia->setText(p.DataHoraContingencia);
    MemoNfe->clear();
    CarregarReferencias();
    CarregarTransporte();
}

// What the user may have changed on the pages goes back into the document before it is built.
void TNotaFiscalEletronicaConsumidor::LerDocumentoDaTela()
{
    doc_.Observacoes = MemoObservacao->toPlainText().split('\n');
    doc_.FreteValor = EdtFreteValor->text();
    ContextoNFCe& p = doc_.Partes;
    p.NomeDestinatario = EdtClienteRazaoSocial->text();
    p.FantasiaDestinatario = EdtClienteFantasia->text();
    p.CnpjDestinatario = EdtClienteCnpj->text();
    p.CpfDestinatario = EdtClienteCpf->text();
    p.EmailDestinatario = EdtClienteEmail->text();
    p.IeDestinatario = EdtClienteInscricao->text();
    p.EnderecoDestinatario = EdtClienteEndereco->text();
    p.NumeroDestinatario = EdtClienteNumero->text();
    p.BairroDestinatario = EdtClienteBairro->text();
    p.CepDestinatario = EdtClienteCep->text();
    // A city or state changed on the page has its own code; the one loaded stays otherwise.
    const QString cidade = EdtClienteCidade->text(), uf = EdtClienteUf->text();
    if (cidade != p.CidadeDestinatario || uf != p.UfDestinatario) {
        QString codigo;
        CodigoIbgeCidade(uf.trimmed().toUpper(), cidade.trimmed(), codigo);
        p.CodigoCidadeDestinatario = codigo.toInt();
        p.CidadeDestinatario = cidade;
        p.UfDestinatario = uf;
    }
    doc_.Partes.LeitoresXml.clear();
    for (int i = 0; i < LboxCpjCnpjAutXml->count(); ++i)
        doc_.Partes.LeitoresXml << LboxCpjCnpjAutXml->item(i)->text();
}

FormularioFechamentoNFCe TNotaFiscalEletronicaConsumidor::FechamentoDaTela() const
{
    FormularioFechamentoNFCe fechamento;
    fechamento.Observacao = MemoObservacao->toPlainText();
    // Hidden and disabled, the box still holds the company's "informarnumeroduplicata".
    fechamento.InformarFatura = CkInforDuplicata->isChecked();
    // The sale the payment screen has just paid gives its note that screen's change and cards.
    PagamentoDaTelaNFCe(doc_.Numero, fechamento);
    return fechamento;
}

void TNotaFiscalEletronicaConsumidor::btnCriarEnviarClick(bool previa)
{
    if (!carregado_ || doc_.Numero.isEmpty())
        return;
    LerDocumentoDaTela();
    PedidoEnvioNFCe pedido;
    pedido.Previa = previa;
    pedido.Orientada = Orientada();
    // Only the send the user starts here follows the page's "Contingência automática"; the cash
    // desk's movement and the unattended run always switch.
    pedido.ContingenciaAutomatica = config_.ContingenciaAuto || envioImediato_ || pedido.Orientada;
    // Nobody answers an unattended form whether a denied note's sale stays: the unanswered question
    // would undo the paid sale (its receivables, cash and stock). The denial is recorded and logged,
    // as the background re-send does, and the sale is left for someone to decide.
    pedido.CancelarDenegada = !pedido.Orientada;
    pedido.Fechamento = FechamentoDaTela();
    // The note is built with this form's choices (short descriptions, the order number, the
    // vehicle fields, the shipping place).
    FormularioMontagemNFCe montagem;
    montagem.DescricaoResumida = CkDescResumida->isChecked();
    montagem.NumeroPedido = CknumPedido->isChecked();
    montagem.VendaVeiculos = CkVendaVeiculos->isChecked();
    montagem.ExportarUF = ExportarEdtUF->text();
    montagem.ExportarLocalEmbarque = ExportarEdtLocalEmbarq->text();
    montagem.NotaNormal = RdNotaNormal->isChecked();
    montagem.CodigoNumericoNaNumeracao = true;
    // No one allowed to download the XML: the page where they are typed is opened for them.
    montagem.SemLeitoresXml = [this] { AbrirAutorizadosXml(); };
    montagem.Progresso = [this](const QString& passo) {
        if (Orientada())
            return;
        MostrarProgresso(QStringLiteral("NFce"), passo, 0, 0, 0);
        progressoAberto_ = true;
    };
    pedido.Fechamento.Progresso = montagem.Progresso;
    const FormularioFechamentoNFCe fechamento = pedido.Fechamento;
    if (Montar)
        pedido.Montar = Montar;
    else
        pedido.Montar = [montagem, fechamento](DocumentoNFCe& doc, nfe::TNFe& nota, bool ehPrevia) {
            return ConstruirNFCe(doc, nota, ehPrevia, fechamento, montagem);
        };
    // The receipt is shown first or printed straight away as the loading decided: printed on a
    // machine that issues the note at the end of every sale, shown first elsewhere and for the
    // notes the stock screen opens the form for. The receipt's own choice comes back after the run.
    // Unattended, nobody is there to close a preview: what it prints goes straight to the printer.
    const bool fimDaVenda = EdicaoDoCaixaNFCe() && ConfigLocalAtiva("emitirnfcefinalvenda");
    const bool previaDoRecibo = recibo_->MostraPreview;
    if (!previa)
        recibo_->MostraPreview = doc_.PreviaRecibo && !Orientada();
    const struct ReciboDeVolta
    {
        TZEDiNFeDANFCeFortes& recibo;
        bool previa;
        ~ReciboDeVolta() { recibo.MostraPreview = previa; }
    } reciboDeVolta{*recibo_, previaDoRecibo};
    bool concluido = false;
    try {
        const ResultadoEnvioNFCe r = EnviarNFCe(doc_, pedido);
        EdtNumeroNF->setText(doc_.NumeroNF);
        if (!r.Resposta.isEmpty())
            MostrarRespostaXml(r.Resposta);
        if (!r.Situacao.isEmpty())
            Status2->setText(r.Situacao);
        concluido = !previa && (r.Desfecho == DesfechoEnvioNFCe::Registrada ||
                                r.Desfecho == DesfechoEnvioNFCe::Reimpressa);
    } catch (const SilentAbort&) {
        FecharProgresso();
        throw;
    } catch (const std::exception& e) {
        ExibirErroAplicacao(TextoErroNFCe(e));
    }
    // A build stopped by one of its checks leaves no progress window behind.
    FecharProgresso();
    // The emission form may have changed (contingency entered or left): the pages follow it.
    ConfigurarComponentes();
    // On a machine that issues the note at the end of every sale the form goes once its note is
    // issued or printed again.
    if (concluido && fimDaVenda && !Orientada() && isVisible())
        close();
}

void TNotaFiscalEletronicaConsumidor::MostrarRespostaXml(const QString& resposta)
{
    MemoResp->setPlainText(resposta);
    WBResposta->setPlainText(XmlIndentadoNFCe(resposta));
    // The last answer of SEFAZ stays on disk as temp.xml, where support looks for it (under
    // nfe/autotemp for an unattended form), as the cash desk's issue leaves it.
    SalvarXmlTemporario({MemoResp->toPlainText()}, !Orientada());
}

void TNotaFiscalEletronicaConsumidor::ZEDiNFe1StatusChange(int status)
{
    if (const std::optional<QString> texto = TextoStatusNFe(status))
        Status2->setText(*texto);
    // Building and receiving the note show the progress window, unless no one is watching.
    if ((status == 2 || status == 3) && !Orientada()) {
        MostrarProgresso(QStringLiteral("NFce"),
                         status == 2 ? QStringLiteral("Gerando NFCe...")
                                     : QStringLiteral("Recebendo dados sefaz..."),
                         0, 0, 0);
        progressoAberto_ = true;
    } else if (status == 0) {
        FecharProgresso();
    }
    QCoreApplication::processEvents();
}

void TNotaFiscalEletronicaConsumidor::BtnConfigurarClick()
{
    Paginas->setCurrentWidget(PnGeral);
    Page->setCurrentWidget(PgDados);
    PgDados1->setCurrentIndex(0);
    AjustarQuantidadeTransporte();
}

void TNotaFiscalEletronicaConsumidor::AbrirAutorizadosXml()
{
    BtnConfigurarClick();
    Page->setCurrentWidget(PgDados);
    PgDados1->setCurrentWidget(TbCpfCnpjAutXML);
    EdtCnpjCpfAutXML->setFocus();
}

void TNotaFiscalEletronicaConsumidor::FecharProgresso()
{
    if (!progressoAberto_)
        return;
    MostrarProgresso(QStringLiteral("fechar"), {}, 0, 0, 0);
    progressoAberto_ = false;
}

void TNotaFiscalEletronicaConsumidor::BtnSaidaClick()
{
    Paginas->setCurrentWidget(PnEscolherNota);
    PnEscolherNota->setFocus();
}

void TNotaFiscalEletronicaConsumidor::BtnIncluirAutXmlClick()
{
    QStringList lista;
    for (int i = 0; i < LboxCpjCnpjAutXml->count(); ++i)
        lista << LboxCpjCnpjAutXml->item(i)->text();
    const QString recusa = IncluirAutorizadoXmlNFCe(EdtCnpjCpfAutXML->text(), lista);
    if (!recusa.isEmpty()) {
        MostrarMensagem(NomeUsuario + ", " + recusa, "Atenção", "OK", {.cor = Vermelho});
        EdtCnpjCpfAutXML->setFocus();
        return;
    }
    LboxCpjCnpjAutXml->addItem(lista.last());
}

void TNotaFiscalEletronicaConsumidor::BtnExcluirAutXmlClick()
{
    if (QListWidgetItem* item = LboxCpjCnpjAutXml->currentItem())
        delete item;
}

void TNotaFiscalEletronicaConsumidor::FormShow()
{
    // The transport page shows this machine's row before anything can save it back (every
    // "Salvar" writes the page over the row), also when no document is loaded.
    if (!carregado_)
        CarregarTransporte();
    if (parametros_.Modo() == "VENDA" || parametros_.Modo() == "CANCELA") {
        const bool carregada = MostrarNotaFiscal(nullptr, parametros_.Empresa(), parametros_.Numero(),
                                                 parametros_.Cliente(), parametros_.Ordem(), false, {});
        if (parametros_.Modo() == "CANCELA")
            CancelarNotaMovimento();
        // A sale refused for issue leaves the form on its list, whose buttons need the company's
        // component (a loaded one was set up by the load, a cancellation by its own panel).
        else if (!carregada && isVisible())
            ConfigurarComponentes();
        return;
    }
    ConfigurarComponentes();
}

void TNotaFiscalEletronicaConsumidor::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (mostrado_)
        return;
    mostrado_ = true;
    PgDados1->setCurrentWidget(PgDados1->widget(1));
    if (!carregado_)
        FormShow();
}

void TNotaFiscalEletronicaConsumidor::keyPressEvent(QKeyEvent* e)
{
    // Esc leaves an open panel; the screen itself closes by its own buttons only.
    if (e->key() == Qt::Key_Escape) {
        for (QWidget* painel :
             std::initializer_list<QWidget*>{PnReferencias, PnReferenciasProdutor, PnReferenciasCupom})
            if (painel->isVisible()) {
                painel->hide();
                break;
            }
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TNotaFiscalEletronicaConsumidor::done(int r)
{
    if (definirImp_)
        definirImp_->RestaurarImpressora(*recibo_);
    RestaurarChamador();
    QDialog::done(r);
}

void TNotaFiscalEletronicaConsumidor::closeEvent(QCloseEvent* e)
{
    if (definirImp_)
        definirImp_->RestaurarImpressora(*recibo_);
    RestaurarChamador();
    QDialog::closeEvent(e);
}

void TNotaFiscalEletronicaConsumidor::CancelarNotaMovimento()
{
    Paginas->setCurrentWidget(PnEscolherNota);
    PnEscolherNota->AbrirDocumento(doc_.Empresa, doc_.Numero);
    PnEscolherNota->btnCancNFClick();
    PnEscolherNota->LbCancelamento->setText("Cencelamento - Motivo");
    ConfigurarComponentes();
}

std::unique_ptr<TNotaFiscalEletronicaConsumidor> FormNFCeOrientado(const QString& empresa)
{
    auto form = std::make_unique<TNotaFiscalEletronicaConsumidor>();
    form->DefinirOrientada();
    form->EdtEmpresa->setText(empresa);
    form->ConfigurarComponentes();
    return form;
}

void RegistrarJanelasNFCe(std::function<void(bool)> baixarSchemas)
{
    BaixarSchemas() = std::move(baixarSchemas);
    // The documents screen's "NFC-e": the form on the document, shown modally when it loaded.
    // The cash desk's note ("CxNotaFiscal") is built and sent at once, without the modal form.
    RegistrarNotaFiscal("TNotaFiscalEletronicaConsumidor", [](const PedidoNotaFiscal& p) {
        const bool caixa = p.chamador.compare(ChamadorCaixaNFCe, Qt::CaseInsensitive) == 0;
        // A document handed from the documents screen has its items' taxes refreshed from the
        // registry and the company and document checked first (the cash desk did both already):
        // a problem is shown in one message and no form opens.
        if (!caixa) {
            AtualizarTributacaoItensVenda(p.empresa, p.numero);
            if (!ValidarEmpresaNFCe(p.empresa, p.numero, true))
                return false;
        }
        TNotaFiscalEletronicaConsumidor form(nullptr, QCoreApplication::arguments());
        if (!form.MostrarNotaFiscal(p.formulario, p.empresa, p.numero, p.cliente, p.ordem, false, {},
                                    p.chamador))
            return false;
        if (!caixa)
            ExecModal(form);
        return true;
    });
    // The menus and the command line: the form on its list, the document of the command line
    // loaded when its mode asks.
    RegistrarJanela("TNotaFiscalEletronicaConsumidor", [] {
        TNotaFiscalEletronicaConsumidor form(nullptr, QCoreApplication::arguments());
        form.EdtEmpresa->setText(EmpresaLocal);
        ExecModal(form);
    });
}

void TNotaFiscalEletronicaConsumidor::BtDownloadClick()
{
    if (BaixarSchemas())
        BaixarSchemas()(true);
}
