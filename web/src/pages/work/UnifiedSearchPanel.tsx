import { palette, safeHref, useThemeTokens } from "../../frame/design";
import "./search/search.css";
import { reportStatus, scorePercent, searchSources, showNoMatches, sourceInfo, switchCount, switchTooltip, texts } from "./search/model";
import { useUnifiedSearch } from "./search/useUnifiedSearch";

// One query across every connected source, with each source's outcome.
export default function UnifiedSearchPanel() {
  const t = useThemeTokens();
  const { typed, setTyped, settled, enabled, toggle, results } = useUnifiedSearch();
  const reportFor = (key: string) => results.reports.find((r) => r.source === key);

  return (
    <div className="us-page" data-testid="page-search" style={{ color: t.fg }}>
      <header>
        <h1>{texts.title}</h1>
        <p style={{ color: t.fgSoft }}>{texts.intro}</p>
      </header>
      <input
        type="search"
        autoFocus
        aria-label="Search"
        className="us-input"
        style={{ background: t.bg, color: t.fg, border: `1px solid ${t.border}` }}
        placeholder={texts.placeholder}
        value={typed}
        onChange={(e) => setTyped(e.target.value)}
      />
      <div className="us-switches" role="group" aria-label="Sources">
        {searchSources.map((s) => {
          const on = enabled.includes(s.key);
          const report = reportFor(s.key);
          const count = switchCount(report);
          return (
            <button
              key={s.key}
              type="button"
              className="us-switch"
              aria-pressed={on}
              title={switchTooltip(s.label, report)}
              style={{ border: `1px solid ${on ? t.fg : t.line}`, background: on ? t.bgSoft : t.bg, color: on ? t.fg : t.fgMuted }}
              onClick={() => toggle(s.key)}
            >
              <span aria-hidden>{s.icon}</span> {s.label}
              {count !== null && <span className="us-count" data-testid={`count-${s.key}`}>{count}</span>}
            </button>
          );
        })}
      </div>

      {results.searching && <p className="us-searching" style={{ color: t.fgMuted }}>{texts.searching}</p>}
      {results.error !== null && (
        <div role="alert" className="us-error" style={{ border: `1px solid ${palette.coral}`, background: `color-mix(in srgb, ${palette.coral} 15%, transparent)` }}>
          {results.error}
        </div>
      )}
      {showNoMatches(settled, results) && <p style={{ color: t.fgMuted }}>{texts.noMatches}</p>}

      {results.hits.length > 0 && (
        <ol className="us-hits" aria-label="Results">
          {results.hits.map((hit, i) => {
            const source = sourceInfo(hit.source);
            // Only a vault hit may open the vault app; another source's obsidian: address stays text.
            const href = safeHref(hit.url, { allowObsidian: hit.source === "obsidian" });
            const score = scorePercent(hit.score);
            return (
              <li key={i} className="us-hit" style={{ borderBottom: `1px solid ${t.lineSoft}` }}>
                <span aria-hidden className="us-hit-icon">{source.icon}</span>
                <div className="us-hit-main">
                  <div className="us-hit-head">
                    {href ? (
                      <a href={href} target="_blank" rel="noopener noreferrer" style={{ color: t.fg }}>{hit.title}</a>
                    ) : (
                      <span className="us-hit-title">{hit.title}</span>
                    )}
                    <span style={{ color: t.fgMuted }}>{source.label}</span>
                    {score && <span style={{ color: t.fgMuted }}>{score}</span>}
                  </div>
                  {hit.snippet && <p className="us-snippet" style={{ color: t.fgSoft }}>{hit.snippet}</p>}
                </div>
              </li>
            );
          })}
        </ol>
      )}

      {results.reports.length > 0 && (
        <div className="us-status" aria-label="Source status" style={{ color: t.fgMuted }}>
          <span>{texts.sourceStatus}</span>
          {results.reports.map((r) => (
            <span key={r.source} className="us-report">
              <span aria-hidden>{sourceInfo(r.source).icon}</span> {r.source} {reportStatus(r)}
            </span>
          ))}
        </div>
      )}
    </div>
  );
}
