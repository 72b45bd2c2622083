#include "fiscal/nfe/incoming/ui/nfe_destinadas.h"

#include "core/config/settings.h"
#include "core/db/linhas_sql.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "fiscal/dfe/issuing/config_fiscal.h"
#include "fiscal/nfe/incoming/notas_destinadas.h"
#include "fiscal/nfe/incoming/ui/nota_entrada_xml.h"
#include "platform/ui/dialog_service.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <exception>

namespace {

const char* const ColunasManifesto[] = {
    "recno",    "dhEmi",    "fornec_cnpj", "fornec_ie", "nf",
    "chavedfe", "situacao", "cstat",       "nsu",       "manifdestconfirmacao"};
const char* const TitulosManifesto[] = {"recno",     "Data emissão",  "Cnpj fornecedor", "IE Fornecedor",
                                        "Número NF", "Chave da nota", "Situação",        "cstat",
                                        "nsu",       "manif"};

QPushButton* BotaoManifesto(QWidget* dono, QLayout* barra, const char* nome, const char* texto)
{
    auto* b = new QPushButton(QString::fromUtf8(texto), dono);
    b->setObjectName(nome);
    barra->addWidget(b);
    return b;
}

} // namespace

TFormNfe_DownXmlManifestada::TFormNfe_DownXmlManifestada(const QString& empresa, TNotaEntradaXml* entrada,
                                                         QWidget* parent)
    : QDialog(parent), Empresa(empresa), entrada_(entrada)
{
    setObjectName("FormNfe_DownXmlManifestada");
    setWindowTitle(" Gerenciamento de NFe destinadas ao destinatário");
    auto* raiz = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    BtnRefreshListaManifesto =
        BotaoManifesto(this, barra, "BtnRefreshListaManifesto", "Listar xml deste destinatário");
    btManifesto = BotaoManifesto(this, barra, "btManifesto", "Manif. Dest. - Conf. Operação");
    btnVisualizarNfe = BotaoManifesto(this, barra, "btnVisualizarNfe", "Visualizar danfe");
    BtSigaCapturaEntrada =
        BotaoManifesto(this, barra, "BtSigaCapturaEntrada", "Gerar compra com o XML focado");
    BtnFiltro = BotaoManifesto(this, barra, "BtnFiltro", "Filtro");
    BtSaida = BotaoManifesto(this, barra, "BtSaida", "Saída");
    raiz->addLayout(barra);
    DbGridXmlManif = new QTableWidget(this);
    DbGridXmlManif->setObjectName("DbGridXmlManif");
    DbGridXmlManif->setColumnCount(int(std::size(ColunasManifesto)));
    QStringList titulos;
    for (const char* t : TitulosManifesto)
        titulos << QString::fromUtf8(t);
    DbGridXmlManif->setHorizontalHeaderLabels(titulos);
    DbGridXmlManif->setColumnHidden(int(std::size(ColunasManifesto)) - 1, true);
    DbGridXmlManif->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbGridXmlManif->setSelectionBehavior(QAbstractItemView::SelectRows);
    raiz->addWidget(DbGridXmlManif);

    pnManifestoNota = new QFrame(this);
    pnManifestoNota->setObjectName("pnManifestoNota");
    auto* evento = new QVBoxLayout(pnManifestoNota);
    RbManifDestConfirmacao = new QRadioButton("Confirmação da Operação", pnManifestoNota);
    RbManifDestConfirmacao->setObjectName("RbManifDestConfirmacao");
    RbManifDestConfirmacao->setChecked(true);
    RbManifDestDesconhecimento = new QRadioButton("Desconhecimento da Operação", pnManifestoNota);
    RbManifDestDesconhecimento->setObjectName("RbManifDestDesconhecimento");
    RbManifDestCiencia = new QRadioButton("Ciência da Operação", pnManifestoNota);
    RbManifDestCiencia->setObjectName("RbManifDestCiencia");
    BtSigaManifestar = new QPushButton("Siga", pnManifestoNota);
    BtSigaManifestar->setObjectName("BtSigaManifestar");
    for (QWidget* w : std::initializer_list<QWidget*>{RbManifDestConfirmacao, RbManifDestDesconhecimento,
                                                      RbManifDestCiencia, BtSigaManifestar})
        evento->addWidget(w);
    pnManifestoNota->hide();
    raiz->addWidget(pnManifestoNota);

    PnFiltro = new QFrame(this);
    PnFiltro->setObjectName("PnFiltro");
    auto* filtro = new QGridLayout(PnFiltro);
    const auto edit = [&](const char* nome, int linha, int coluna) {
        auto* e = new QLineEdit(PnFiltro);
        e->setObjectName(nome);
        filtro->addWidget(e, linha, coluna);
        return e;
    };
    EdtEmissaoInicioFiltro = edit("EdtEmissaoInicioFiltro", 0, 0);
    EdtEmissaoFimFiltro = edit("EdtEmissaoFimFiltro", 0, 1);
    EdtFiltroCnpj = edit("EdtFiltroCnpj", 1, 0);
    EdtFiltroChave = edit("EdtFiltroChave", 1, 1);
    CbSituacao = new QComboBox(PnFiltro);
    CbSituacao->setObjectName("CbSituacao");
    CbSituacao->addItems({"Autorizada", "Cancelada"});
    filtro->addWidget(CbSituacao, 2, 0);
    BtnSigaFiltro = new QPushButton("Gerar XML de todas as notas fiscais selecionadas", PnFiltro);
    BtnSigaFiltro->setObjectName("BtnSigaFiltro");
    filtro->addWidget(BtnSigaFiltro, 2, 1);
    const QDate hoje = QDate::currentDate();
    EdtEmissaoInicioFiltro->setText(QDate(hoje.year(), hoje.month(), 1).toString("dd/MM/yyyy"));
    EdtEmissaoFimFiltro->setText(hoje.toString("dd/MM/yyyy"));
    PnFiltro->hide();
    raiz->addWidget(PnFiltro);

    connect(BtSaida, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnRefreshListaManifesto, &QPushButton::clicked, this,
            [this] { BtnRefreshListaManifestoClick(); });
    connect(btManifesto, &QPushButton::clicked, this, [this] {
        pnManifestoNota->show();
        RbManifDestConfirmacao->setFocus();
    });
    connect(BtSigaManifestar, &QPushButton::clicked, this, [this] { BtSigaManifestarClick(); });
    connect(BtSigaCapturaEntrada, &QPushButton::clicked, this, [this] { BtSigaCapturaEntradaClick(); });
    connect(BtnFiltro, &QPushButton::clicked, this, [this] { PnFiltro->show(); });
    connect(BtnSigaFiltro, &QPushButton::clicked, this, [this] { BtnSigaFiltroClick(); });
    connect(btnVisualizarNfe, &QPushButton::clicked, this, [this] {
        const QString recno = RecnoFocado();
        const QString xml = PrimeiroCampoSql(
            "select xml from danfemanifesto where recno=" + ColocarAspas(recno), ConexaoRede());
        if (xml.trimmed().isEmpty()) {
            MostrarMensagem(
                "Este registro não tem o XML presente, verifique se precisa informar a ciência / manifestar "
                "a nota!",
                "Atenção", "OK", {.cor = Vermelho});
            return;
        }
        ZEDiNFe1.NotasFiscais.Clear();
        ZEDiNFe1.NotasFiscais.LoadFromString(xml, false);
        if (ZEDiNFe1.DANFE())
            ZEDiNFe1.NotasFiscais.Imprimir();
    });

    const auto linhas =
        LinhasSql(*ConexaoRede(), "select razaosocial,cnpj,siglaestado from empresa where descricao=" +
                                      ColocarAspas(Empresa));
    if (!linhas.empty()) {
        RazaoSocial = linhas.front().value("razaosocial");
        Cnpj = SomenteNumeros(linhas.front().value("cnpj"));
        Uf = linhas.front().value("siglaestado").toUpper();
    }
}

void TFormNfe_DownXmlManifestada::ConfigurarComponenteManifesto()
{
    ZEDiNFeDANFeRL1.setZEDiNFe(&ZEDiNFe1);
    ZEDiNFe1.Configuracoes().Geral().setModeloDF(nfe::moNFe);
    ZEDiNFe1.Configuracoes().Arquivos().setPathSalvar(QDir(PastaPrograma()).filePath("nfe"));
    ZEDiNFe1.Configuracoes().WebServices().setUF(Uf.isEmpty() ? QStringLiteral("SP") : Uf);
    CarregarCertificadoEmpresa(Empresa, ZEDiNFe1);
}

void TFormNfe_DownXmlManifestada::AbrirListaManifesto(const QString& sql)
{
    sql_ = sql;
    const QString focado = RecnoFocado();
    const auto linhas = LinhasSql(*ConexaoRede(), sql);
    DbGridXmlManif->setRowCount(int(linhas.size()));
    for (int r = 0; r < int(linhas.size()); ++r)
        for (int c = 0; c < int(std::size(ColunasManifesto)); ++c)
            DbGridXmlManif->setItem(r, c, new QTableWidgetItem(linhas[r].value(ColunasManifesto[c])));
    for (int r = 0; r < DbGridXmlManif->rowCount(); ++r)
        if (DbGridXmlManif->item(r, 0)->text() == focado)
            DbGridXmlManif->setCurrentCell(r, 0);
    if (DbGridXmlManif->currentRow() < 0 && DbGridXmlManif->rowCount() > 0)
        DbGridXmlManif->setCurrentCell(0, 0);
    setWindowTitle("Gerenciamento de NFe destinadas ao destinatário " + RazaoSocial + " cnpj [" + Cnpj +
                   "], total de registros " + QString::number(linhas.size()));
}

QString TFormNfe_DownXmlManifestada::RecnoFocado() const
{
    const int r = DbGridXmlManif->currentRow();
    return r < 0 || !DbGridXmlManif->item(r, 0) ? QString() : DbGridXmlManif->item(r, 0)->text();
}

void TFormNfe_DownXmlManifestada::BtnRefreshListaManifestoClick()
{
    try {
        BaixarNotasDestinadas(ZEDiNFe1, Empresa, Cnpj, {}, {}, TNotaEntradaXml::PastaXmlCompra());
    } catch (const std::exception& e) {
        MostrarMensagem(NomeUsuario + ", " + QString::fromUtf8(e.what()), "Atenção", "OK", {.cor = Vermelho});
    }
    AbrirListaManifesto(sql_);
}

void TFormNfe_DownXmlManifestada::BtSigaManifestarClick()
{
    TpcnTpEvento tipo = evManifDestConfirmacao;
    if (RbManifDestDesconhecimento->isChecked())
        tipo = evManifDestDesconhecimento;
    else if (RbManifDestCiencia->isChecked())
        tipo = evManifDestCiencia;
    pnManifestoNota->hide();
    const QString recno = RecnoFocado();
    if (tipo == evManifDestDesconhecimento && !recno.isEmpty()) {
        const int r = DbGridXmlManif->currentRow();
        if (MostrarMensagem(
                NomeUsuario +
                    ", tem certeza que deseja informar a sefaz o desconhecimento, da nota de número " +
                    DbGridXmlManif->item(r, 4)->text() + " emitida pelo fornecedor inscrito no CNPJ " +
                    DbGridXmlManif->item(r, 2)->text() + " ?",
                "Responda-me", "?") != "SIM" ||
            MostrarMensagem(NomeUsuario +
                                ", vale lembrar que uma vez informado o DESCONHECIMENTO, não poderá ser "
                                "revertido!!! Deseja continuar ?",
                            "Responda-me", "?") != "SIM")
            return;
    }
    try {
        const Manifestacao m =
            EnviarManifestacao(ZEDiNFe1, Empresa, Cnpj, recno, tipo, TNotaEntradaXml::PastaXmlCompra());
        MostrarMensagem(m.mensagem, "Atenção", "OK");
    } catch (const std::exception& e) {
        MostrarMensagem(NomeUsuario + ", " + QString::fromUtf8(e.what()), "Atenção", "OK", {.cor = Vermelho});
    }
    AbrirListaManifesto(sql_);
}

void TFormNfe_DownXmlManifestada::BtSigaCapturaEntradaClick()
{
    const QString recno = RecnoFocado();
    const auto linhas = LinhasSql(
        *ConexaoRede(),
        "select xml,chavedfe,manifdestconfirmacao from danfemanifesto where recno=" + ColocarAspas(recno));
    if (linhas.empty() || linhas.front().value("xml").trimmed().isEmpty() ||
        linhas.front().value("manifdestconfirmacao") == "D" ||
        linhas.front().value("manifdestconfirmacao") == "N") {
        MostrarMensagem(
            "Este registro não tem o XML presente, verifique se precisa informar a ciência / manifestar a "
            "nota!",
            "Atenção", "OK", {.cor = Vermelho});
        return;
    }
    const QString arquivo =
        ArquivoXmlDestinada(TNotaEntradaXml::PastaXmlCompra(), linhas.front().value("chavedfe"));
    if (arquivo.isEmpty()) {
        MostrarMensagem("A chave de acesso deste registro não é válida, não é possível gravar o XML da nota!",
                        "Atenção", "OK", {.cor = Vermelho});
        return;
    }
    QDir().mkpath(TNotaEntradaXml::PastaXmlCompra());
    QFile f(arquivo);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(linhas.front().value("xml").toUtf8());
    f.close();
    accept();
    if (!entrada_)
        return;
    entrada_->CbEmpresa->setCurrentText(Empresa);
    entrada_->CkRelaciona->setChecked(true);
    entrada_->EdNomeXml->setText(arquivo);
    entrada_->SigaCapturaXmlClick();
}

void TFormNfe_DownXmlManifestada::BtnSigaFiltroClick()
{
    const QDate inicio = QDate::fromString(EdtEmissaoInicioFiltro->text(), "dd/MM/yyyy");
    const QDate fim = QDate::fromString(EdtEmissaoFimFiltro->text(), "dd/MM/yyyy");
    QString sql = "select * from danfemanifesto where empresa=" + ColocarAspas(Empresa) +
                  " and situacao=" + ColocarAspas(CbSituacao->currentText());
    if (inicio.isValid())
        sql += " and dhEmi>=" + ColocarAspas(inicio.toString("yyyy-MM-dd"));
    if (fim.isValid())
        sql += " and dhEmi<" + ColocarAspas(fim.addDays(1).toString("yyyy-MM-dd"));
    if (!EdtFiltroCnpj->text().trimmed().isEmpty())
        sql += " and fornec_cnpj=" + ColocarAspas(SomenteNumeros(EdtFiltroCnpj->text()));
    if (!EdtFiltroChave->text().trimmed().isEmpty())
        sql += " and chavedfe=" + ColocarAspas(SomenteNumeros(EdtFiltroChave->text()));
    AbrirListaManifesto(sql + " order by dhEmi,fornec_cnpj,nf desc");
    PnFiltro->hide();
}

void MostrarNfeDestinadas(const QString& empresa, TNotaEntradaXml* entrada)
{
    const QString escolhida = PrimeiroNaoVazio(empresa, EmpresaLocal);
    if (escolhida.trimmed().isEmpty()) {
        MostrarMensagem("Precisa definir uma empresa para seguir!", "Atenção", "OK", {.cor = Vermelho});
        return;
    }
    TFormNfe_DownXmlManifestada janela(escolhida, entrada, entrada);
    janela.ConfigurarComponenteManifesto();
    const Qt::WindowStates estado = entrada ? entrada->windowState() : Qt::WindowNoState;
    if (entrada)
        entrada->showMinimized();
    janela.AbrirListaManifesto("select * from danfemanifesto where empresa=" + ColocarAspas(escolhida) +
                               " order by dhEmi,fornec_cnpj,nf desc limit 50");
    ExecModal(janela);
    if (entrada)
        entrada->setWindowState(estado);
}
