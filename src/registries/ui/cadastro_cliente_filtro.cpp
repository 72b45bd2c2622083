#include "registries/ui/cadastro_cliente.h"
#include "registries/ui/pagina_animal.h"

#include "registries/cliente_regras.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/ui/wait_cursor.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "widgets/dialogs/calendario.h"
#include "widgets/form_routines.h"
#include "widgets/painel_flutuante.h"
#include "widgets/screen_helpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

struct CriterioTexto
{
    const char* nome;
    const char* rotulo;
    const char* ordem; // the columns a click on the label puts at the head of the order
};

// The text criteria in the order they enter the condition.
const CriterioTexto Criterios[] = {
    {"FtRegistro", "Id", "id_cliente"},
    {"EdNomeCliente", "Nome Fantasia", "fantasia"},
    {"EdRazao", "Razão Social", "nome"},
    {"EdTipoCliente", "Tipo do Cliente", "tipocli"},
    {"FiltroAtivo", "Ativo S/N", "ativo"},
    {"FiltroContato", "Contato", "apelido"},
    {"EdCPF", "CPF", "cpf"},
    {"FIltroFaceBook", "Facebook", "facebook"},
    {"FiltroWhatsapp", "WhatsApp", "whatsapp"},
    {"FiltroTwitter", "Twitter", "twitter"},
    {"EdPlanoSaude", "Plano Saúde", "planosaude"},
    {"EdZona", "Zona", "zona"},
    {"EdCodigo", "Código", "codigo"},
    {"EdExtra1", "Extra 1", "extra1"},
    {"EdExtra2", "Extra 2", "extra2"},
    {"FiltroTelefone", "Fone comer/residencial", "fonecomercial,foneresidencial"},
    {"EdCGC", "C.N.P.J.", "cgc"},
    {"FiltroBairro", "Bairro", "bairro"},
    {"FiltroEmail", "Email", "email"},
    {"EdVendedor", "Vendedor", "vendedor"},
    {"FiltroIndicador", "Indicação", "indicacao"},
    {"FiltroMidiaIndicacao", "Mídia indicação", "ciente"},
    {"EdAtividade", "Atividade", "atividade"},
    {"EdCidade", "Cidade", "cidade"},
    {"EdUF", "Sigla  do Estado ", "uf"},
};

const QColor CinzaRotulo(92, 92, 92);

void PintarRotulo(QLabel* rotulo, const QColor& fundo)
{
    rotulo->setAutoFillBackground(true);
    QPalette p = rotulo->palette();
    p.setColor(QPalette::Window, fundo);
    p.setColor(QPalette::WindowText, Qt::white);
    rotulo->setPalette(p);
}

QLabel* RotuloDe(QWidget* painel, const QLineEdit* edit)
{
    // adicionarFiltro puts the label and its edit side by side on one row of the panel.
    for (QLabel* l : painel->findChildren<QLabel*>())
        if (l->buddy() == edit)
            return l;
    return nullptr;
}

std::optional<QDate> DataDoFiltro(const QLineEdit* e)
{
    const QString t = e->text();
    if (TextoParaInteiro(t.left(2)) <= 0)
        return std::nullopt;
    const QDate d = QDate::fromString(t, "dd/MM/yyyy");
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

} // namespace

void TCadastroCliente::montarFiltros()
{
    const QString extra1 = BuscarCampo("configpramvex", nullptr, "recno", "1", "ClienteExtra1").trimmed();
    const QString extra2 = BuscarCampo("configpramvex", nullptr, "recno", "1", "ClienteExtra2").trimmed();
    for (const CriterioTexto& c : Criterios) {
        QString rotulo = c.rotulo;
        if (QString(c.nome) == "EdExtra1" && !extra1.isEmpty())
            rotulo = extra1;
        if (QString(c.nome) == "EdExtra2" && !extra2.isEmpty())
            rotulo = extra2;
        // The window builds the condition itself (MontarFiltro); the column here only names the edit.
        QLineEdit* e = adicionarFiltro(rotulo, c.nome, FiltroCadastro::Modo::Igual);
        e->setObjectName(c.nome);
        filtros_.insert(c.nome, e);
    }
    // The labels are grey with white text; a click puts their column at the head of the order.
    for (const CriterioTexto& c : Criterios) {
        QLineEdit* e = filtros_.value(c.nome);
        QLabel* l = RotuloDe(PnFiltro, e);
        if (!l)
            continue;
        l->setBuddy(e);
        l->setObjectName(QString("LbFt") + c.nome);
        l->setToolTip(c.ordem);
        PintarRotulo(l, CinzaRotulo);
        AoClicarRotulo(l, [this, l] { DefnirOrdem(l); });
    }
    // The health-plan criterion shows with the clinic page.
    const bool clinica = RegraEdicaoDoModulo(EstadoVariaveis().NomeModulo).paginas.contains("PgClinica");
    filtros_.value("EdPlanoSaude")->setVisible(clinica);
    if (QLabel* l = RotuloDe(PnFiltro, filtros_.value("EdPlanoSaude")))
        l->setVisible(clinica);

    PessoaFisica = new QCheckBox("Pessoa Física", PnFiltro);
    PessoaJuridica = new QCheckBox("Pessoa Jurídica", PnFiltro);
    PnFiltro->layout()->addWidget(PessoaFisica);
    PnFiltro->layout()->addWidget(PessoaJuridica);

    const auto data = [this](const char* nome, const QString& rotulo, const QString& mascara) {
        auto* linha = new QHBoxLayout;
        auto* l = new QLabel(rotulo, PnFiltro);
        auto* e = new QLineEdit(PnFiltro);
        e->setObjectName(nome);
        e->setInputMask(mascara);
        l->setBuddy(e);
        linha->addWidget(l);
        linha->addWidget(e);
        static_cast<QVBoxLayout*>(PnFiltro->layout())->addLayout(linha);
        e->installEventFilter(this);
        filtros_.insert(nome, e);
        return l;
    };
    // A click on a period's label pops the calendar up for its box.
    for (const auto& [nome, rotulo] :
         {std::pair{"DataInicio", "Início cliente desde"}, std::pair{"DataFim", "Fim cliente desde"}}) {
        QLabel* l = data(nome, rotulo, "99/99/9999;_");
        QLineEdit* e = filtros_.value(nome);
        // Enter on the last date goes back to the trade name (TeclaCadastro), not to the next box.
        if (QString(nome) == "DataFim")
            e->setProperty("enterProprio", true);
        AoClicarRotulo(l, [e] { MostrarCalendario(e, {}, 0, 0); });
    }
    for (const auto& [nome, rotulo] : {std::pair{"InicioFiltro", "dia/mês Início aniversário"},
                                       std::pair{"FimFiltro", "dia/mês fim aniversário"}}) {
        QLabel* l = data(nome, rotulo, "99/99;_");
        l->setToolTip("nascimento");
        PintarRotulo(l, CinzaRotulo);
        AoClicarRotulo(l, [this, l] { DefnirOrdem(l); });
    }

    auto* rotuloEmpresa = new QLabel("Empresa", PnFiltro);
    rotuloEmpresa->setObjectName("LbEmpresa");
    CbEmpresa = new QListWidget(PnFiltro);
    CbEmpresa->setObjectName("CbEmpresa");
    CbEmpresa->setMaximumHeight(90);
    PnFiltro->layout()->addWidget(rotuloEmpresa);
    PnFiltro->layout()->addWidget(CbEmpresa);
    // A click on "Empresa" ticks every company, the next unticks them all.
    AoClicarRotulo(rotuloEmpresa, [this] {
        for (int i = 0; i < CbEmpresa->count(); ++i)
            CbEmpresa->item(i)->setCheckState(marcarEmpresas_ ? Qt::Checked : Qt::Unchecked);
        marcarEmpresas_ = !marcarEmpresas_;
    });
    carregarEmpresas();

    // The panel's own run button works only while the panel shows, and the bar's filter button
    // rests meanwhile (the eventFilter follows the panel's showing and hiding).
    SigaFiltro->setText("&Filtrar");
    SigaFiltro->setShortcut({});
    SigaFiltro->setToolTip("Filtrar Agora (Alt +F)");
    SigaFiltro->setEnabled(false);
    CancelaFiltro->setToolTip("Cancelar Filtro");
    LimparFiltro->setToolTip("Limpar campos do filtro ( ALT + L )");
    PnFiltro->installEventFilter(this);

    // The search panel finds by trade name, company name, CPF or CNPJ.
    const auto busca = [this](const char* nome, const QString& rotulo, const QString& mascara) {
        auto* e = new QLineEdit(PnPesquisar);
        e->setObjectName(nome);
        if (!mascara.isEmpty())
            e->setInputMask(mascara);
        else
            connect(e, &QLineEdit::textEdited, e, [e](const QString& t) { e->setText(t.toUpper()); });
        adicionarCampoPesquisa(rotulo, e);
        // The window's own key handling says where Enter goes in the search panel.
        e->setProperty("enterProprio", true);
        e->installEventFilter(this);
        return e;
    };
    EdRazaoSocial = busca("EdRazaoSocial", "Razão Social", {});
    BcCpf = busca("BcCpf", "CPF", "999.999.999-99;_");
    // The CNPJ's first twelve places take the letters of an alphanumeric one, in upper case.
    BcCnpj = busca("BcCnpj", "CNPJ", ">nnnnnnnn/nnnn-99;_");
    // Typing in one search field empties the other three.
    const QList<QLineEdit*> campos = {EdCliente, EdRazaoSocial, BcCpf, BcCnpj};
    for (QLineEdit* e : campos)
        connect(e, &QLineEdit::textEdited, this, [campos, e] {
            for (QLineEdit* outro : campos)
                if (outro != e)
                    outro->clear();
        });
}

void TCadastroCliente::carregarEmpresas()
{
    CbEmpresa->clear();
    QStringList empresas;
    Connection* tmp = &QvDbGlobal().Tmp;
    const QString tabela = "tempempresav" + CodigoMaquina;
    Dataset ds;
    if (ExisteArquivoMySql(tmp, "select descricao from " + tabela + " limit 0") &&
        AbrirSql(ds, tmp, "select distinct descricao from " + tabela + " order by descricao"))
        for (ds.first(); !ds.eof(); ds.next())
            empresas << ds.fieldByName("descricao").asString();
    else
        // The login fills the scratch list from the same companies.
        empresas = EstadoVariaveis().EmpresaVisivel;
    for (const QString& e : empresas) {
        auto* item = new QListWidgetItem(e, CbEmpresa);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    marcarEmpresas_ = true;
}

FiltroClienteMontado TCadastroCliente::criteriosFiltro()
{
    CriteriosCliente k;
    const auto t = [this](const char* nome) { return filtros_.value(nome)->text().trimmed(); };
    k.id = t("FtRegistro");
    k.fantasia = t("EdNomeCliente");
    k.razao = t("EdRazao");
    k.tipoCliente = t("EdTipoCliente");
    k.ativo = t("FiltroAtivo");
    k.contato = t("FiltroContato");
    k.cpf = t("EdCPF");
    k.facebook = t("FIltroFaceBook");
    k.whatsapp = t("FiltroWhatsapp");
    k.twitter = t("FiltroTwitter");
    k.planoSaude = t("EdPlanoSaude");
    k.zona = t("EdZona");
    k.codigo = t("EdCodigo");
    k.extra1 = t("EdExtra1");
    k.extra2 = t("EdExtra2");
    if (QLabel* l = RotuloDe(PnFiltro, filtros_.value("EdExtra1")))
        k.rotuloExtra1 = l->text();
    if (QLabel* l = RotuloDe(PnFiltro, filtros_.value("EdExtra2")))
        k.rotuloExtra2 = l->text();
    k.telefone = t("FiltroTelefone");
    k.cnpj = t("EdCGC");
    k.bairro = t("FiltroBairro");
    k.email = t("FiltroEmail");
    k.vendedor = t("EdVendedor");
    k.indicacao = t("FiltroIndicador");
    k.midia = t("FiltroMidiaIndicacao");
    k.atividade = t("EdAtividade");
    k.cidade = t("EdCidade");
    k.uf = t("EdUF");
    if (PessoaFisica->isChecked() && PessoaJuridica->isChecked()) {
        PessoaFisica->setChecked(false);
        PessoaJuridica->setChecked(false);
    }
    k.pessoaFisica = PessoaFisica->isChecked();
    k.pessoaJuridica = PessoaJuridica->isChecked();
    k.desde = DataDoFiltro(filtros_.value("DataInicio"));
    k.ate = DataDoFiltro(filtros_.value("DataFim"));
    // The birthday range applies only when both boxes are fully typed.
    const QString inicio = filtros_.value("InicioFiltro")->displayText();
    const QString fim = filtros_.value("FimFiltro")->displayText();
    if (!inicio.contains('_') && !inicio.contains(' ') && !fim.contains('_') && !fim.contains(' ')) {
        k.aniversarioInicio = inicio;
        k.aniversarioFim = fim;
    }
    for (int i = 0; i < CbEmpresa->count(); ++i)
        if (CbEmpresa->item(i)->checkState() == Qt::Checked)
            k.empresasMarcadas << CbEmpresa->item(i)->text();
    k.empresasVisiveis = int(EstadoVariaveis().EmpresaVisivel.size());
    k.empresasGrupo = int(EstadoVariaveis().EmpresaGrupo.size());
    return MontarFiltroCliente(k);
}

void TCadastroCliente::MontarFiltro(FiltroCadastro& filtro)
{
    const FiltroClienteMontado montado = criteriosFiltro();
    if (!montado.condicao.isEmpty())
        filtro.adicionarCondicao("(" + montado.condicao + ")", montado.descricao);
}

void TCadastroCliente::aplicarFiltro(bool reler)
{
    WaitCursor espera;
    const FiltroClienteMontado montado = criteriosFiltro();
    definirFiltro(montado.condicao.isEmpty() ? QString() : "where " + montado.condicao, montado.descricao);
    BtFiltro->setToolTip(montado.condicao.isEmpty() ? "Filtrar clientes" : "Filtro ativo");
    PorGlifo(BtFiltro, montado.condicao.isEmpty() ? "filtro32" : "filtroon32");
    if (reler)
        MontaIndice(DbgPrincipal->nomeCampo(colunaOrdem()).isEmpty()
                        ? campoOrdem()
                        : DbgPrincipal->nomeCampo(colunaOrdem()));
}

void TCadastroCliente::FiltroInicial()
{
    // The first list is ordered by trade name while the title colouring marks the sort column.
    aplicarFiltro(false);
    MontaIndice("Fantasia");
}

void TCadastroCliente::SigaFiltroClick()
{
    aplicarFiltro(true);
    SaidaPesquisarClick();
    BtFiltro->setEnabled(true);
}

void TCadastroCliente::LimparFiltroClick()
{
    QLineEdit* vendedor = filtros_.value("EdVendedor");
    for (QLineEdit* e : filtros_)
        if (e != vendedor || !vendedor->isReadOnly())
            e->clear();
    PessoaFisica->setChecked(false);
    PessoaJuridica->setChecked(false);
    carregarEmpresas();
}

void TCadastroCliente::CancelaFiltroClick()
{
    LimparFiltroClick();
    prefixoOrdem_.clear();
    for (QLabel* l : PnFiltro->findChildren<QLabel*>())
        if (l->objectName().startsWith("LbFt") || l->toolTip() == "nascimento")
            PintarRotulo(l, CinzaRotulo);
    // Only the company clause and the clone rule can remain.
    aplicarFiltro(true);
    SaidaPesquisarClick();
}

void TCadastroCliente::DefnirOrdem(QLabel* rotulo)
{
    const bool verde = rotulo->palette().color(QPalette::Window) == CinzaRotulo;
    PintarRotulo(rotulo, verde ? QColor(Qt::darkGreen) : CinzaRotulo);
    prefixoOrdem_ += rotulo->toolTip() + ",";
    MontaIndice(campoOrdem());
}

void TCadastroCliente::TituloClick(int coluna)
{
    if (principal().state() == Dataset::State::Edit || principal().state() == Dataset::State::Insert) {
        MostrarMensagem(NomeUsuario +
                            " Você está em modo de Inclusão não é possível redefinir order de exibição !!!",
                        "Atenção", "OK", {.cor = Vermelho, .foco = DbgPrincipal});
        return;
    }
    const QString campo = DbgPrincipal->nomeCampo(coluna);
    // The column comes from the grid, so it is one of the query's own fields.
    if (campo.isEmpty() || !principal().findField(campo) || principal().findField(campo)->calculated())
        return;
    definirOrdem(coluna, campo);
    MontaIndice(campo);
}

void TCadastroCliente::MontaIndice(const QString& campo)
{
    // The order field and prefix come from the grid and the labels, never from typing.
    const QString ordem = prefixoOrdem_ + campo;
    const QString condicao = condicaoFiltro();
    QString legenda;
    if (condicao.isEmpty()) {
        const int total = PrimeiroCampoSql("select count(recno) from cliente", &QvDbGlobal().Rede).toInt();
        reabrir(SqlListaCliente({}, ordem, total, legenda));
    } else {
        reabrir(SqlListaCliente(condicao.mid(QString("where ").size()), ordem, 0, legenda));
        legenda = QString::number(principal().recordCount()) + " Cliente(s)";
    }
    setWindowTitle(legenda);
    recolorirTitulos();
    const QString daColuna = DbgPrincipal->nomeCampo(colunaOrdem());
    definirOrdem(colunaOrdem(), daColuna.isEmpty() ? campo : daColuna);
}

void TCadastroCliente::SigaPesquisarClick()
{
    Dataset& c = principal();
    const auto localizar = [&c](const QString& coluna, const QString& texto) {
        Field* f = c.active() ? c.findField(coluna) : nullptr;
        if (!f)
            return false;
        for (int linha = 0; linha < c.recordCount(); ++linha)
            if (c.rawAt(linha, f->index()).value_or(QString()).startsWith(texto, Qt::CaseInsensitive)) {
                c.setRecNo(linha + 1);
                return true;
            }
        return false;
    };
    // Each field tried sets the outcome: the last one tried tells.
    bool tentou = false, achou = false;
    if (!EdCliente->text().trimmed().isEmpty()) {
        tentou = true;
        achou = localizar("fantasia", EdCliente->text().trimmed());
    }
    if (!EdRazaoSocial->text().trimmed().isEmpty()) {
        tentou = true;
        achou = localizar("nome", EdRazaoSocial->text().trimmed());
    }
    for (const auto& [edit, coluna, separador] :
         {std::tuple{BcCpf, "cpf", '.'}, std::tuple{BcCnpj, "cgc", '/'}}) {
        if (edit->text().trimmed().startsWith(separador))
            continue;
        tentou = true;
        const QString fantasia = PrimeiroCampoSql("select fantasia from cliente where " + QString(coluna) +
                                                      "=" + ColocarAspas(edit->text()),
                                                  &QvDbGlobal().Rede);
        achou = !fantasia.isEmpty();
        // Found in the table but not among the listed rows: the cursor stays, without a message.
        if (achou)
            localizar("fantasia", fantasia);
    }
    if (tentou && !achou)
        MostrarMensagem(NomeUsuario +
                            ", não foi localizado nada parecido com o que você solicitou na Busca !!!",
                        "Atenção", "OK", {.cor = Vermelho});
    SaidaPesquisarClick();
}

void TCadastroCliente::RefreshClick()
{
    if (!principal().active())
        return;
    principal().refresh();
    Scroll();
    // The contacts follow Scroll; the animals are read again while their page shows.
    if (PgAnimal && Pagina->currentWidget() == PgAnimal)
        carregarPets();
}

QWidget* TCadastroCliente::PrimeiroCampoFiltro()
{
    // The panel opens on the trade name, the criterion a clerk types most.
    return filtro("EdNomeCliente");
}
