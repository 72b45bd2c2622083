/*
 * Shows the company registry as a form built on TCadastroBase, which receives the options and the
 * edition pages and calls back for defaults, checks and the rename. VerificarAntesGravar runs the
 * rules and records in novo_ and nomeNovo_ what CascataGravacao needs to spread the name, first
 * through the shared database and then into the workstation's own. The logo and the certificate do
 * not go through that save: their buttons write straight to the company of the current row.
 * Closing the window rebuilds the session's company list.
 */
#include "registries/companies/tabela_empresa.h"

#include "registries/companies/certificado_empresa.h"
#include "registries/companies/empresa_regras.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/services/mensagem.h"
#include "core/services/progresso.h"
#include "core/session/company_lists.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/sql_error.h"
#include "platform/ui/ctrl_tdb_grid.h"
#include "platform/ui/silent_abort.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFormLayout>
#include <QInputDialog>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// A free function, because the base constructor takes these options before the members of
// TTabelaEmpresa exist.
OpcoesCadastro OpcoesEmpresa()
{
    OpcoesCadastro o;
    o.tabela = "empresa";
    o.campoNome = "descricao";
    o.campoCodigo = "id_empresa";
    o.titulo = " Tabela de Empresas do Grupo";
    o.direitoIncluir = "EmpresaIncluir";
    o.direitoAlterar = "EmpresaAlterar";
    o.direitoExcluir = "EmpresaExcluir";
    o.perguntaEditar = OpcoesCadastro::PerguntaEditar::Nunca;
    o.perguntaExclusao = ", Deseja Excluir este Registro ?";
    o.sempreConfirmarExclusao = true;
    o.ordemPorTitulo = false;
    o.maiusculas = true;
    o.teclasAlt = "E";
    return o;
}

// The page becomes the button's parent and so deletes it; callers only have to connect the click.
QPushButton* Botao(QWidget* pagina, QLayout* l, const QString& texto)
{
    auto* b = new QPushButton(texto, pagina);
    l->addWidget(b);
    return b;
}

} // namespace

TTabelaEmpresa::TTabelaEmpresa(QWidget* parent) : TCadastroBase(OpcoesEmpresa(), parent)
{
    setObjectName("TabelaEmpresa");
    // The casts give the list a single element type, which the loop needs because the widgets are
    // of different classes.
    for (QWidget* b :
         {static_cast<QWidget*>(BtBusca), static_cast<QWidget*>(BtFiltro), static_cast<QWidget*>(BtImprimir),
          static_cast<QWidget*>(BtMalaDireta), static_cast<QWidget*>(ListaEmail)})
        b->hide();
    // The dataset is opened first: the pages are bound to principal() and the caption counts its
    // rows.
    abrir();
    montarPaginas();
    setWindowTitle(" Tabela de Empresas do Grupo ( Total = " + QString::number(principal().recordCount()) +
                   " )");
}

void TTabelaEmpresa::montarPaginas()
{
    adicionarPagina("Nota Eletrônica, Nota consumidor, Sat, Sintegra, Sped e DMS",
                    {{"inscricaoestadual", "Inscrição Estadual "},
                     {"endereco", "Endereço (34 Caracteres)", Rotina::Maiusculas},
                     {"cidade", "Cidade", Rotina::Maiusculas},
                     {"cep", "CEP (8 Caracteres)"},
                     {"bairro", "Bairro (15 Caracteres)"},
                     {"numero", "Número"},
                     {"complemento", "Complemento  (22 Caracteres)"},
                     {"telefone", "Fone (DDD+Num)"},
                     {"inscricaomunicipal", "Inscrição Municipal"},
                     {"codigocnae", "Código CNAE"},
                     {"serienotafiscal", "Série da NFe e NFc"},
                     {"nfcetoken", "ID CSC NFCe"},
                     {"nfcecsc", "CSC NFCe"}},
                    principal());
    // The page just added is the last tab, so this must stay right after its adicionarPagina;
    // later, the same expression would give another page.
    QWidget* fiscal = Pagina->widget(Pagina->count() - 1);
    auto* certificado = new QPushButton("Definir Certificado", fiscal);
    certificado->setObjectName("BtCertificado");
    fiscal->layout()->addWidget(certificado);
    connect(certificado, &QPushButton::clicked, this, [this] {
        // Abort ends an operation by throwing, and Qt does not support exceptions that leave a
        // slot, so the silent one stops here.
        try {
            DefinirCertificadoClick();
        } catch (const SilentAbort&) {
        }
    });
    adicionarPagina("Complemento nota movimento",
                    {{"empresanomecompleto", "Nome da Empresa"},
                     {"vendamensagem", "Mensagem que deve aparecer no Topo das Notas"},
                     {"vendadados", "( Endereço + Cnpj + Telefone ) para o topo das Notas"},
                     {"siglaestado", "Sigla do Estado [F3]", Rotina::Maiusculas}},
                    principal());
    adicionarPagina("Numeração",
                    {{"numerovenda", "Venda"},
                     {"numerocompra", "Compra"},
                     {"numeroorcamento", "Orçamento"},
                     {"numeroordemservico", "Ordem Serviço"},
                     {"numeropedido", "Pedido"},
                     {"numnotafiscaleletronica", "NFe"},
                     {"numnotafiscalconsumidoreletronica", "Nota consumidor"},
                     {"numerodav", "Dav"},
                     {"numeroprevenda", "Pré venda"},
                     {"nummdfe", "Número MDFe"}},
                    principal());
    adicionarPagina("Cte / Mdfe",
                    {{"seriemdfe", "Série da MDFe"}, {"seriecte", "Série CTe"}, {"rntrc", "Rntrc"}},
                    principal());
    auto* logo = new QWidget(Pagina);
    auto* l = new QVBoxLayout(logo);
    connect(Botao(logo, l, "Localizar imagem"), &QPushButton::clicked, this, [this] {
        const QString arquivo =
            QFileDialog::getOpenFileName(this, "Logomarca", {}, "Imagens (*.jpg *.jpeg *.bmp *.png)");
        if (!arquivo.isEmpty())
            LocalizarImagem(arquivo);
    });
    connect(Botao(logo, l, "Apagar logomarca"), &QPushButton::clicked, this, [this] { ApagarLogomarca(); });
    // Inserting at 0 moves the existing tabs one place to the right, so index 1 selects the tab
    // that was first until now and the window does not open on the logo.
    Pagina->insertTab(0, logo, "Logomarca");
    Pagina->setCurrentIndex(1);
}

void TTabelaEmpresa::PreencherPadroes(Dataset& ds)
{
    ds.fieldByName("ativo").setAsString("S");
}

void TTabelaEmpresa::VerificarAntesGravar(Dataset& ds)
{
    // VerificarEmpresa may also change the row (trimmed description, cleared CNPJ, new id), so the
    // name below is read after it.
    if (const auto recusa = VerificarEmpresa(ds)) {
        if (!recusa->pagina.isEmpty())
            mostrarPagina(recusa->pagina);
        // A refusal with a page focuses the box on that page, as for "siglaestado"; one without a
        // page, such as "descricao", passes the column name instead. The column name also serves
        // when the page has no such box.
        QLineEdit* foco = recusa->pagina.isEmpty() ? nullptr : campoPagina(recusa->campo);
        // The leading separator is cut off: two characters from ", descrição não pode..." and one
        // from " ativo só pode...", which starts with a space alone. A new refusal message must
        // begin in one of these two ways.
        recusar(recusa->mensagem.mid(recusa->mensagem.startsWith(", ") ? 2 : 1), foco,
                foco ? QString() : recusa->campo, recusa->tipo);
    }
    // Kept for CascataGravacao, which gets the old name as an argument but neither the row's state
    // nor its new name.
    novo_ = ds.state() == Dataset::State::Insert;
    nomeNovo_ = ds.fieldByName("descricao").asString();
}

void TTabelaEmpresa::CascataGravacao(const QString& recno, const QString& nomeAntigo)
{
    (void)recno;
    // A new company passes an empty old name, which makes the rename adopt rows that have no
    // company. An edit that keeps the name leaves at the next test, so changing only an address
    // touches no other table.
    const QString antigo = novo_ ? QString() : nomeAntigo.trimmed();
    if (!novo_ && antigo == nomeNovo_)
        return;
    renomearTudoOuNada("a empresa", antigo, nomeNovo_, [&] { RenomearEmpresa(antigo, nomeNovo_); });
    // This workstation's own database takes no part in the shared transaction: it follows last.
    RenomearEmpresaLocal(antigo, nomeNovo_);
}

void TTabelaEmpresa::VerificarExclusao()
{
    const QString motivo = VerificarExclusaoEmpresa(principal().fieldByName("descricao").asString());
    if (!motivo.isEmpty()) {
        // The reason is shown first and the cursor goes back to the grid; Abort then ends the
        // operation by exception, with no further message.
        MostrarMensagem(NomeUsuario + motivo, "Atenção", "OK", {.cor = Amarelo, .foco = DbgPrincipal});
        Abort();
    }
}

void TTabelaEmpresa::LocalizarImagem(const QString& arquivo)
{
    // The logo is stored by the recno of the current row, so there must be one. An unreadable file
    // gives a null image, which GravarLogoEmpresa turns into its own message.
    if (!principal().active() || principal().isEmpty())
        return;
    const QString motivo =
        GravarLogoEmpresa(principal().fieldByName("recno").asString(),
                          principal().fieldByName("descricao").asString(), QImage(arquivo));
    if (!motivo.isEmpty())
        MostrarMensagem(NomeUsuario + motivo, "Atenção", "OK", {.cor = Vermelho});
}

void TTabelaEmpresa::ApagarLogomarca()
{
    // Besides a current row, removal needs BtEditar enabled, the same condition
    // DefinirCertificadoClick uses.
    if (!principal().active() || principal().isEmpty() || !BtEditar->isEnabled())
        return;
    ExecutaSql("update empresa set logomarca=null where recno=" +
                   ColocarAspas(principal().fieldByName("recno").asString()),
               &QvDbGlobal().Rede);
}

bool TTabelaEmpresa::DefinirCertificado(const QString& arquivo, const QString& senha)
{
    const QString empresa = principal().fieldByName("descricao").asString();
    // An empty text means the certificate was stored. The reason comes back bare, so the comma and
    // the ending are added here, unlike the logo's reasons, which carry their own.
    const QString motivo = GravarCertificadoEmpresa(empresa, arquivo, senha);
    if (!motivo.isEmpty()) {
        MostrarMensagem(NomeUsuario + ", " + motivo + " !!!", "Atenção", "OK", {.cor = Vermelho});
        return false;
    }
    // The file is read a second time only to show the holder and the expiry date; the certificate
    // is already stored by then.
    const DadosCertificadoPfx d = LerCertificadoPfx(arquivo, senha);
    MostrarMensagem(NomeUsuario + ", certificado de [" + d.titular + "] válido até " +
                        d.validade.toString("dd/MM/yyyy") + " definido para a empresa [" + empresa + "] !!!",
                    "Atenção", "OK", {.cor = Verde});
    return true;
}

void TTabelaEmpresa::DefinirCertificadoClick()
{
    if (!principal().active() || principal().isEmpty() || !BtEditar->isEnabled())
        return;
    const QString arquivo =
        QFileDialog::getOpenFileName(this, "Certificado A1", {}, "Certificado (*.pfx *.p12)");
    if (arquivo.isEmpty())
        return;
    bool ok = false;
    // The password is typed masked and never shown back: the row keeps it encrypted.
    const QString senha =
        QInputDialog::getText(this, "Certificado A1", "Senha do certificado", QLineEdit::Password, {}, &ok);
    // Cancelling the question leaves ok false and stores nothing. A blank password confirmed with
    // OK still goes on, and GravarCertificadoEmpresa gives the verdict.
    if (ok)
        DefinirCertificado(arquivo, senha);
}

void TTabelaEmpresa::closeEvent(QCloseEvent* event)
{
    // With no company left, the close is refused: ignore() keeps the window open, and the return
    // skips both the base class's closing and the list below.
    if (TabelaVazia("empresa", "recno", {}, &QvDbGlobal().Rede)) {
        MostrarMensagem(NomeUsuario +
                            ", a tabela de empresa tem que ter no mínimo (1) uma empresa cadastrada !!!",
                        "Atenção", "ERRO", {.cor = Vermelho});
        DbgPrincipal->setFocus();
        event->ignore();
        return;
    }
    TCadastroBase::closeEvent(event);
    MostrarAlerta("Montando Empresa Local", 0);
    // Comes after the base class has handled the close, so companies added, renamed or deleted
    // here are taken into account; the empty alert that follows clears the notice.
    MontarEmpresasVisiveis();
    MostrarAlerta({}, 0);
}
