/*
 * Turns the sections of a mapping file into a tree of linked datasets, fills that tree from XML
 * and writes it back out as XML. CriarDatasets has to run first: it follows the sections
 * recursively and leaves the root dataset at the front of datasets_, where loading and generating
 * start. MontarXmlImpressao does not need the tree; it pairs the notes of a reply with their RPS,
 * found through a pointer file and a log, under the root and record elements that CarregarXml
 * looks up. CarregarXmlGerado reads the layout that GerarXml writes. The loads share xpath_, which
 * is filled on entry and released on exit.
 */
#include "fiscal/nfse/engine/mapping_datasets.h"

#include "fiscal/nfse/engine/custom_nfse.h"
#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/utilitarios.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace datasets_de_impressao {

// This field gets special treatment twice: CriarCampo fixes its size at 2000, and PreencherDataset
// undoes one extra level of "&amp;" in its value.
const QString kCampoOutrasInformacoes = QStringLiteral("OutrasInformacoes");

// A value as an XPath string literal, whatever quotes it holds: a reply's value never changes
// the expression it is looked up with.
QString LiteralXPath(const QString& valor)
{
    // XPath 1.0 has no escape inside a literal, so the quote is picked by content. A value holding
    // both kinds is cut at the double quotes: a"b'c becomes concat("a", '"', "b'c").
    if (!valor.contains(QLatin1Char('"')))
        return QLatin1Char('"') + valor + QLatin1Char('"');
    if (!valor.contains(QLatin1Char('\'')))
        return QLatin1Char('\'') + valor + QLatin1Char('\'');
    QStringList partes;
    for (const QString& parte : valor.split(QLatin1Char('"')))
        partes << QLatin1Char('"') + parte + QLatin1Char('"');
    return QStringLiteral("concat(") + partes.join(QStringLiteral(", '\"', ")) + QLatin1Char(')');
}

// lido separates an empty file from one that is missing, is a directory or cannot be opened; the
// returned text is empty in all these cases.
QString LerTexto(const QString& arquivo, bool& lido)
{
    QFile f(arquivo);
    lido = QFileInfo(arquivo).isFile() && f.open(QIODevice::ReadOnly);
    return lido ? QString::fromUtf8(f.readAll()) : QString();
}

// The size between the first "[" and the first "]" of a value; 255 without one.
int TamanhoDoValor(const QString& valor)
{
    const qsizetype abre = valor.indexOf(QLatin1Char('['));
    const qsizetype fecha = valor.indexOf(QLatin1Char(']'));
    // Also covers a missing "]", since -1 is never greater than abre. "[60]" gives 60, while "[]",
    // "[abc]" and "[0]" fall back to 255.
    if (abre < 0 || fecha <= abre)
        return 255;
    bool ok = false;
    const int n = valor.mid(abre + 1, fecha - abre - 1).trimmed().toInt(&ok);
    return ok && n > 0 ? n : 255;
}

// Cuts at the first "=" only, so a path with its own "=" stays whole: "A=/x[@b=1]" gives "A" and
// "/x[@b=1]". Without "=" the whole line is the name and the value is empty, which CriarDataset
// turns into a plain text field.
void SepararEntrada(const QString& linha, QString& nome, QString& valor)
{
    const qsizetype igual = linha.indexOf(QLatin1Char('='));
    nome = igual < 0 ? linha : linha.left(igual);
    valor = igual < 0 ? QString() : linha.mid(igual + 1);
}

// The XPath object lives during one load only.
struct SoltarAoSair
{
    // Held by reference, so the destructor empties the member itself, on a normal return and when
    // an exception unwinds the load.
    std::unique_ptr<TznXPath>& documento;
    ~SoltarAoSair() { documento.reset(); }
};

} // namespace datasets_de_impressao

QString TznMappingDatasets::Log() const
{
    QString r;
    for (const QString& l : log_)
        r += l + QStringLiteral("\r\n");
    return r;
}

// Each nesting level adds one tab, taken from profundidade_, so the log shows the dataset tree.
void TznMappingDatasets::RegistrarLog(const QString& texto)
{
    if (DebugMode)
        log_ << QString(profundidade_, QLatin1Char('\t')) + texto;
}

TZnXSDField* TznMappingDatasets::CriarCampo(const QString& nome, TZnXSDClientDataSet& dataset, int tamanho,
                                            TipoCampo tipo)
{
    // The name later becomes an element tag in DatasetParaXml and a path step in PreencherDataset,
    // so anything beyond ASCII letters, digits and underscores is refused before a field exists.
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!identificador.match(nome).hasMatch())
        Lancar<EznNFSeMappingDatasetsException>(
            QStringLiteral("\"%1\" não é um nome de campo válido no Mapping").arg(nome));
    auto campo = std::make_unique<TZnXSDField>();
    campo->Name = nome;
    campo->DisplayLabel = nome;
    switch (tipo) {
    case tcHandle:
        campo->Tipo = TznTipoCampoXsd::Handle;
        campo->XsdType = QStringLiteral("HandleField");
        campo->GenerateFieldInXML = false;
        break;
    case tcLigacao:
        campo->Tipo = TznTipoCampoXsd::Ligacao;
        campo->XsdType = QStringLiteral("FieldLink");
        campo->GenerateFieldInXML = false;
        break;
    case tcTexto:
        campo->Tipo = TznTipoCampoXsd::Texto;
        // Only text fields take the size argument; handles and links keep the default of the field
        // class.
        campo->Size = tamanho;
        break;
    }
    // Runs after the switch so that 2000 wins over whatever size the mapping gave.
    if (nome == datasets_de_impressao::kCampoOutrasInformacoes)
        campo->Size = 2000;
    campo->Visible = tipo == tcTexto;
    TZnXSDField* r = dataset.AdicionarCampo(std::move(campo));
    RegistrarLog(QStringLiteral("Create Field - nome: %1, tamanho: %2").arg(nome).arg(tamanho));
    return r;
}

// Builds one dataset from its section and recurses for each link entry. The dataset joins
// datasets_ before its children do, so a parent precedes its descendants and the first root stays
// at the front.
TZnXSDClientDataSet* TznMappingDatasets::CriarDataset(const QString& arquivo, const QString& nome,
                                                      TZnXSDClientDataSet* pai)
{
    const QString xpathPai = pai ? pai->XPath : QString();
    QString completo;
    // completo receives the file where the section was finally found, after any redirection. Child
    // sections are read from that file, not from arquivo.
    const QStringList entradas = LerSecao(arquivo, nome, completo);

    auto novo = std::make_unique<TZnXSDClientDataSet>();
    TZnXSDClientDataSet* d = novo.get();
    d->Name = nome;
    // The path describes the generated XML, not the source XML. A child C of root R gets
    // /R/<record>[]/C/<record>[], with one open "[]" per level for PreencherDataset to number.
    d->XPath = QStringLiteral("%1/%2/%3[]").arg(xpathPai, nome, NomeRegistro());
    datasets_.push_back(std::move(novo));
    RegistrarLog(QStringLiteral("NOVO DATASET - nome: ") + nome);

    CriarCampo(QStringLiteral("HANDLE"), *d, 255, tcHandle)->Referencia = d;
    if (pai) {
        // The link to the parent is a second handle named after it, for example HANDLE_R under R.
        // It is also the index field, so the two names must stay equal.
        const QString ligacao = QStringLiteral("HANDLE_") + pai->Name;
        CriarCampo(ligacao, *d, 255, tcHandle)->Referencia = pai;
        d->Master = pai;
        d->MasterName = pai->Name;
        d->IndexFieldName = ligacao;
    }
    for (const QString& entrada : entradas) {
        QString campo, valor;
        datasets_de_impressao::SepararEntrada(entrada, campo, valor);
        // The value selects the kind of entry. "[60]" is a text field of 60 characters with no
        // source path, "/A/B[]" is a link to a child dataset, and "/A/B" is a text field of 255
        // read from that path.
        if (!valor.startsWith(QLatin1Char('/'))) {
            CriarCampo(campo, *d, datasets_de_impressao::TamanhoDoValor(valor), tcTexto);
        } else if (valor.endsWith(QStringLiteral("[]"))) {
            // The link field and the child dataset share one name; filling and writing both find
            // the child by the name of the field.
            CriarCampo(campo, *d, 255, tcLigacao)->XPath = QStringList{valor};
            ++profundidade_;
            try {
                CriarDataset(completo, campo, d);
            } catch (...) {
                // The depth is restored before the exception travels on, so later log lines keep
                // the right indentation.
                --profundidade_;
                throw;
            }
            --profundidade_;
        } else {
            CriarCampo(campo, *d, 255, tcTexto)->XPath = QStringList{valor};
        }
    }
    // The callback sees the complete field list, children already built, while this dataset has
    // not yet been created. Moving it after CreateDataSet would take away that chance to adjust
    // the fields.
    DispararAntesCriarDataset(*d);
    d->CreateDataSet();
    RegistrarLog(QStringLiteral("FIM DO DATASET ") + nome);
    return d;
}

// Appends one record per node matching modelo and recurses through the link fields. indices holds
// the record numbers of the ancestors, outermost first. With gerado the paths come from the
// dataset's own XPath, otherwise from the mapping entries.
void TznMappingDatasets::PreencherDataset(const QString& arquivo, TZnXSDClientDataSet& dataset, bool gerado,
                                          const QVector<int>& indices, const QString& modelo)
{
    QString x = modelo;
    // The last "[]" stands for this dataset's own records, so it is dropped to select them all and
    // count them. The ancestors' brackets were already numbered by the caller.
    if (x.endsWith(QStringLiteral("[]")))
        x.chop(2);
    const std::vector<xmlNode*> nos = xpath_->Selecionar(NomeRaiz() + x);
    if (nos.empty())
        return;
    QString completo;
    const QStringList entradas = LerSecao(arquivo, dataset.Name, completo);
    // Looks a field up in the section again by exact name; the first entry wins, and an unknown
    // name gives an empty value, which the caller skips as having no path.
    auto valorDaEntrada = [&entradas](const QString& campo) {
        for (const QString& entrada : entradas) {
            QString nome, valor;
            datasets_de_impressao::SepararEntrada(entrada, nome, valor);
            if (nome == campo)
                return valor;
        }
        return QString();
    };

    QVector<int> niveis = indices;
    // Reserves the slot for this level; the loop overwrites it with k, counting from 1 as XPath
    // positions do.
    niveis.append(0);
    for (int k = 1; k <= int(nos.size()); ++k) {
        niveis.last() = k;
        dataset.Append();
        for (const auto& campo : dataset.Fields()) {
            QString caminho;
            if (gerado) {
                caminho = dataset.XPath + QLatin1Char('/') + campo->Name;
                if (campo->EhLigacao())
                    caminho += QLatin1Char('/') + NomeRegistro() + QStringLiteral("[]");
            } else {
                // Source XML carries no handles. In generated XML they are ordinary elements, so
                // that branch reads them back.
                if (campo->EhHandle())
                    continue;
                const QString valor = valorDaEntrada(campo->Name);
                if (!valor.startsWith(QLatin1Char('/')))
                    continue;
                caminho = XPathRegistroRaiz() + valor;
            }
            // Each pass numbers the leftmost open "[]", so order matters. With R as the record
            // name and levels 1 and 3, /R[]/Itens/Item[]/Nome becomes /R[1]/Itens/Item[3]/Nome. A
            // link path has one bracket more than there are levels, and that one stays open for
            // the child call.
            for (int nivel : niveis) {
                const qsizetype p = caminho.indexOf(QStringLiteral("[]"));
                if (p < 0)
                    break;
                caminho.replace(p, 2, QStringLiteral("[%1]").arg(nivel));
            }
            if (campo->EhLigacao()) {
                // The child is filled while the current parent record is still open; Post comes
                // only after all its fields and links.
                PreencherDataset(completo, ObterDatasetPorNome(campo->Name), gerado, niveis, caminho);
                continue;
            }
            const std::vector<xmlNode*> achados = xpath_->Selecionar(NomeRaiz() + caminho);
            // An absent node leaves the field unset, unlike a node with empty text, which is
            // assigned.
            if (achados.empty())
                continue;
            QString valor = ValorDoNo(achados.front());
            if (campo->Name == datasets_de_impressao::kCampoOutrasInformacoes)
                valor.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
            // In generated XML "|" stands for a line break, so a literal "|" in such a value does
            // not survive the load.
            if (gerado)
                valor.replace(QLatin1Char('|'), QStringLiteral("\r\n"));
            campo->SetAsString(valor);
        }
        dataset.Post();
    }
}

// Writes the records in order and nests each child at the place of its link field. This moves the
// cursors: both this dataset and the children visited end at their first record.
QString TznMappingDatasets::DatasetParaXml(TZnXSDClientDataSet& dataset)
{
    QString r = QLatin1Char('<') + dataset.Name + QLatin1Char('>');
    dataset.First();
    while (!dataset.Eof()) {
        r += QLatin1Char('<') + NomeRegistro() + QLatin1Char('>');
        for (const auto& campo : dataset.Fields()) {
            if (campo->EhLigacao()) {
                r += DatasetParaXml(ObterDatasetPorNome(campo->Name));
                continue;
            }
            // Escaped: a value holding "&" or "<" must not break the document the report reads.
            r += QStringLiteral("<%1>%2</%1>").arg(campo->Name, EscaparTextoXml(campo->AsString()));
        }
        r += QStringLiteral("</") + NomeRegistro() + QLatin1Char('>');
        dataset.Next();
    }
    dataset.First();
    return r + QStringLiteral("</") + dataset.Name + QLatin1Char('>');
}

void TznMappingDatasets::CarregarXmlNoXPath(const QString& xml)
{
    if (!XmlBemFormado(xml))
        Lancar<EznNFSeMappingDatasetsException>(QStringLiteral("XML inválido"));
    // The document is parsed into a new object and swapped in afterwards, so an exception while
    // loading leaves xpath_ as it was.
    auto novo = std::make_unique<TznXPath>();
    novo->LoadXML(xml);
    xpath_ = std::move(novo);
}

// Never returns 0: an empty list throws. The load and generate methods call it just for that
// check, before they touch datasets_.front().
int TznMappingDatasets::QuantidadeDatasets() const
{
    if (datasets_.empty())
        Lancar<EznNFSeMappingDatasetsException>(QStringLiteral("Datasets ainda não foram gerados"));
    return int(datasets_.size());
}

QStringList TznMappingDatasets::LerSecao(const QString& arquivo, const QString& nome,
                                         QString& arquivoCompleto)
{
    QStringList visitados;
    return lerSecao(arquivo, nome, arquivoCompleto, visitados);
}

// Recurses while the first entry is FILE, for example FILE=sub/outro.ini, looking for the same
// section name in the next file. arquivoCompleto is overwritten at each hop and ends as the file
// that supplied the entries.
QStringList TznMappingDatasets::lerSecao(const QString& arquivo, const QString& nome,
                                         QString& arquivoCompleto, QStringList& visitados)
{
    arquivoCompleto = QFileInfo(ExpandirCaminhoGov(arquivo)).absoluteFilePath();
    QStringList entradas;
    if (QFileInfo(arquivoCompleto).isFile()) {
        TznMappingFile mapping;
        mapping.Carregar(arquivoCompleto);
        mapping.LerSecao(QStringLiteral("PrintXml_") + nome, entradas);
    }
    // A missing file and a missing or empty section end in the same error, so past this point
    // entradas.front() exists.
    if (entradas.isEmpty())
        Lancar<EznNFSeMappingDatasetsException>(
            QStringLiteral("Dataset de Impressão \"%1\" não configurado no Mapping:\r%2").arg(nome, arquivo));
    QString primeiro, destino;
    datasets_de_impressao::SepararEntrada(entradas.front(), primeiro, destino);
    if (primeiro != QStringLiteral("FILE"))
        return entradas;

    // The redirection names a file of the mapping's own folder (or below it), never one outside.
    const QString pasta = QFileInfo(arquivoCompleto).absolutePath();
    // Cleaning comes before the checks because it exposes hidden climbs: a/../../b turns into ../b
    // and is refused. The colon test also stops drive forms such as C:x, which are not absolute
    // paths.
    const QString relativo = QDir::cleanPath(QDir::fromNativeSeparators(destino.trimmed()));
    if (destino.trimmed().isEmpty() || !QFileInfo(relativo).isRelative() ||
        relativo == QStringLiteral("..") || relativo.startsWith(QStringLiteral("../")) ||
        relativo.contains(QLatin1Char(':')))
        Lancar<EznNFSeMappingDatasetsException>(
            QStringLiteral("Arquivo \"%1\" do Dataset de Impressão \"%2\" fora da pasta do Mapping:\r%3")
                .arg(destino, nome, arquivo));
    // The current file is recorded before the comparison, so a section that redirects to its own
    // file is caught at the first hop.
    visitados << arquivoCompleto;
    const QString proximo = QDir(pasta).filePath(relativo);
    if (visitados.contains(QFileInfo(proximo).absoluteFilePath()))
        Lancar<EznNFSeMappingDatasetsException>(
            QStringLiteral("Redirecionamento circular do Dataset de Impressão \"%1\" no Mapping:\r%2")
                .arg(nome, arquivo));
    return lerSecao(proximo, nome, arquivoCompleto, visitados);
}

void TznMappingDatasets::DispararAntesCriarDataset(TZnXSDClientDataSet& dataset)
{
    if (OnBeforeCreateNewDataSet)
        OnBeforeCreateNewDataSet(dataset);
}

QString TznMappingDatasets::XPathRegistroRaiz() const
{
    return QStringLiteral("/%1[]").arg(NomeRegistro());
}

// An empty result can mean no match or a node without text; callers cannot tell the two apart.
QString TznMappingDatasets::valorNo(const QString& xpath) const
{
    const std::vector<xmlNode*> nos = xpath_->Selecionar(xpath);
    return nos.empty() ? QString() : ValorDoNo(nos.front());
}

// Goes from the key to a pointer file, from its content to a log file, and from the log to the
// matching RPS. It parses into a local document, so MontarXmlImpressao can call it in the middle
// of its loop without losing xpath_.
QString TznMappingDatasets::ObterRpsDoLog(const QString& cnpj, const QString& numero, const QString& serie,
                                          const QString& tipo)
{
    const QString chave = QStringLiteral("%1_%2_%3_%4").arg(cnpj, numero, serie, tipo);
    const QString pasta =
        DiretorioXmlImpressao.isEmpty() ? TznCustomNFSe::DiretorioXmlImpressao() : DiretorioXmlImpressao;
    // The key comes from the reply: it names a file of the pointer folder and nothing else.
    const QString ponteiro =
        IncluirBarraFinal(ExpandirCaminhoGov(pasta)) + NomeArquivoSeguroNFSe(chave) + QStringLiteral(".txt");
    bool lido = false;
    // The pointer's content is itself a path; trimming keeps a trailing line break from becoming
    // part of the file name.
    const QString arquivoLog = datasets_de_impressao::LerTexto(ponteiro, lido).trimmed();
    if (!lido)
        Lancar<EznNFSeMappingDatasetsException>(
            QStringLiteral("Não foi encontrado o arquivo-ponteiro para a NFSe com a chave \"%1\"")
                .arg(chave));
    const QString log = datasets_de_impressao::LerTexto(arquivoLog, lido);
    if (!lido)
        Lancar<EznNFSeMappingDatasetsException>(
            QStringLiteral("Não foi possível ler o arquivo de log \"%1\" do arquivo-ponteiro da chave \"%2\"")
                .arg(arquivoLog, chave));

    TznXPath documento;
    documento.LoadXML(ExtrairConteudoEscapado(log));
    // Each leaf match is followed by /../.., which climbs back so the next condition applies to
    // the same RPS. With Tipo directly under IdentificacaoRps, the last climb ends on InfRps, and
    // that is the element returned. The four values go into a single arg call, so a "%2" inside
    // one of them is not replaced.
    const QString seletor =
        QStringLiteral(
            "//*[local-name()=\"Rps\"]/*[local-name()=\"InfRps\"]/*[local-name()=\"Prestador\"]"
            "//*[local-name()=\"Cnpj\" and text()=%1]/../..//*[local-name()=\"IdentificacaoRps\"]"
            "//*[local-name()=\"Numero\" and text()=%2]/../..//*[local-name()=\"IdentificacaoRps\"]"
            "//*[local-name()=\"Serie\" and text()=%3]/../..//*[local-name()=\"IdentificacaoRps\"]"
            "//*[local-name()=\"Tipo\" and text()=%4]/../..")
            .arg(datasets_de_impressao::LiteralXPath(cnpj), datasets_de_impressao::LiteralXPath(numero),
                 datasets_de_impressao::LiteralXPath(serie), datasets_de_impressao::LiteralXPath(tipo));
    const std::vector<xmlNode*> nos = documento.Selecionar(seletor);
    if (nos.empty())
        Lancar<EznNFSeMappingDatasetsException>(
            QStringLiteral("Não foi possível encontrar o RPS no arquivo de log"));
    return XmlDoElemento(nos.front());
}

// Produces one record element holding an Rps and Nfse pair per note: two notes give Rps, Nfse,
// Rps, Nfse. An RPS that cannot be found aborts the whole document.
QString TznMappingDatasets::MontarXmlImpressao(const QString& resposta)
{
    QString r =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><%1><%2>").arg(NomeRaiz(), NomeRegistro());
    auto doc = std::make_unique<TznXPath>();
    doc->LoadXML(ExtrairConteudoEscapado(resposta));
    xpath_ = std::move(doc);
    const datasets_de_impressao::SoltarAoSair soltar{xpath_};

    const QString notas = QStringLiteral("//*[local-name()=\"CompNfse\"]");
    const int quantidade = int(xpath_->Selecionar(notas).size());
    if (quantidade == 0)
        Lancar<EznNFSeMappingDatasetsException>(
            QStringLiteral("Não foi possível encontrar NFSe na consulta"));
    // The i-th note of the whole reply, wherever each one is wrapped.
    auto valor = [&](int i, const QString& grupo, const QString& elemento) {
        // The parentheses make [2] mean the second note of the document; without them it would
        // mean the second one within its own parent.
        return valorNo(QStringLiteral("(%1)[%2]//*[local-name()=\"%3\"]//*[local-name()=\"%4\"]")
                           .arg(notas)
                           .arg(i)
                           .arg(grupo, elemento));
    };
    for (int i = 1; i <= quantidade; ++i) {
        const QString cnpj = valor(i, QStringLiteral("IdentificacaoPrestador"), QStringLiteral("Cnpj"));
        const QString numero = valor(i, QStringLiteral("IdentificacaoRps"), QStringLiteral("Numero"));
        const QString serie = valor(i, QStringLiteral("IdentificacaoRps"), QStringLiteral("Serie"));
        const QString tipo = valor(i, QStringLiteral("IdentificacaoRps"), QStringLiteral("Tipo"));
        // The fragments are placed inside another document, where a second XML declaration would
        // make it malformed.
        r += QStringLiteral("<Rps>") +
             RemoverDeclaracaoXml(RemoverNamespacesXml(ObterRpsDoLog(cnpj, numero, serie, tipo))) +
             QStringLiteral("</Rps>");
        const std::vector<xmlNode*> inf =
            xpath_->Selecionar(QStringLiteral("(%1)[%2]//*[local-name()=\"InfNfse\"]").arg(notas).arg(i));
        // A note without InfNfse still yields an empty Nfse element, so the pairs stay aligned.
        const QString nota = inf.empty() ? QString() : XmlDoElemento(inf.front());
        r += QStringLiteral("<Nfse>") +
             (nota.isEmpty() ? QString() : RemoverDeclaracaoXml(RemoverNamespacesXml(nota))) +
             QStringLiteral("</Nfse>");
    }
    r += QStringLiteral("</%1></%2>").arg(NomeRegistro(), NomeRaiz());
    return FormatarXml(r);
}

// Adds to the existing list. Loading and generating start at the first tree, so call Limpar before
// switching to another root.
void TznMappingDatasets::CriarDatasets(const QString& nomeRaiz)
{
    // A section that fails leaves no half-built tree behind.
    const size_t antes = datasets_.size();
    const int profundidade = profundidade_;
    try {
        CriarDataset(MappingFileName, nomeRaiz, nullptr);
    } catch (...) {
        datasets_.resize(antes);
        profundidade_ = profundidade;
        throw;
    }
}

void TznMappingDatasets::CarregarXml(const QString& xml)
{
    QuantidadeDatasets();
    auto doc = std::make_unique<TznXPath>();
    doc->LoadXML(xml);
    xpath_ = std::move(doc);
    const datasets_de_impressao::SoltarAoSair soltar{xpath_};
    // The root template has one open bracket, so each record element under the root becomes one
    // record of the first dataset.
    PreencherDataset(MappingFileName, *datasets_.front(), false, {}, XPathRegistroRaiz());
}

QString TznMappingDatasets::GerarXml()
{
    QuantidadeDatasets();
    // One arg call fills all the markers in a single pass, so a "%1" or "%2" inside a field value
    // is left alone.
    return FormatarXml(QStringLiteral("%1<%2>%3</%2>")
                           .arg(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"), NomeRaiz(),
                                DatasetParaXml(*datasets_.front())));
}

void TznMappingDatasets::CarregarXmlGerado(const QString& xml, const QString& nomeDataset)
{
    QuantidadeDatasets();
    CarregarXmlNoXPath(xml);
    const datasets_de_impressao::SoltarAoSair soltar{xpath_};
    TZnXSDClientDataSet& d = nomeDataset.isEmpty() ? *datasets_.front() : ObterDatasetPorNome(nomeDataset);
    // Without this check an XML of another layout would match no nodes, and PreencherDataset would
    // return silently with nothing loaded.
    if (xpath_->Selecionar(NomeRaiz() + QLatin1Char('/') + d.Name).empty())
        Lancar<EznNFSeMappingDatasetsException>(QStringLiteral("XML não corresponde ao dataset gerado"));
    PreencherDataset(MappingFileName, d, true, {}, d.XPath);
}

// Also clears DebugMode and MappingFileName, so both must be set again before the next
// CriarDatasets. The callback and DiretorioXmlImpressao are kept.
void TznMappingDatasets::Limpar()
{
    datasets_.clear();
    log_.clear();
    profundidade_ = 0;
    DebugMode = false;
    MappingFileName.clear();
    xpath_.reset();
}

// Ignores case and returns the first match in creation order. The reference stays valid while the
// list grows, because the list holds pointers, and ends with Limpar.
TZnXSDClientDataSet& TznMappingDatasets::ObterDatasetPorNome(const QString& nome) const
{
    for (const auto& d : datasets_)
        if (d->Name.compare(nome, Qt::CaseInsensitive) == 0)
            return *d;
    Lancar<EznNFSeImpressaoException>(QStringLiteral("Dataset \"%1\" não encontrado").arg(nome));
}
